#!/usr/bin/env bash
# Runs one fuzz target: scripts/fuzz.sh TARGET SECONDS [RUNS]
# It stops after SECONDS, or after RUNS inputs when given, whichever comes first. It starts from the seed
# corpus fuzz/corpus/TARGET with the dictionary fuzz/dict/TARGET.dict; new inputs go to
# $FUZZ_OUT/corpus/TARGET, findings (crash-*, leak-*, timeout-*, oom-*) to $FUZZ_OUT/findings/TARGET
# (FUZZ_OUT is build/fuzz unless set). The exit status is libFuzzer's: not 0 when it found something.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="$(ls fuzz/*.cpp | xargs -n1 basename | sed 's/\.cpp$//' | tr '\n' ' ')"
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [RUNS] (targets: $targets)" >&2
  exit 2
fi
target="$1" seconds="$2" runs="${3:--1}"
if [ ! -f "fuzz/$target.cpp" ]; then
  echo "fuzz.sh: no fuzz target '$target' (fuzz/$target.cpp is missing)" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number, got '$seconds'" >&2
  exit 2
fi
if ! [[ "$runs" =~ ^(-1|[0-9]+)$ ]]; then
  echo "fuzz.sh: RUNS must be a whole number, got '$runs'" >&2
  exit 2
fi

# The longest input each target is given. A table line past the cell cap is over a kilobyte, a token
# worth cutting in an error line is long, and JSON nested thousands deep takes twice as many bytes; the
# fuzzer grows its inputs towards this gradually, so the short ones are not slowed down.
case "$target" in
  fuzz_csv_reader) max_len=16384 ;;
  fuzz_input_script) max_len=8192 ;;
  fuzz_pending_reports) max_len=16384 ;;
  fuzz_round_record) max_len=16384 ;;
  fuzz_save_document) max_len=16384 ;;
  fuzz_store_lookup) max_len=16384 ;;
  fuzz_store_page_scan) max_len=16384 ;;
  *) max_len=4096 ;;
esac

if [ ! -f build/fuzz/CMakeCache.txt ]; then
  cmake --preset fuzz >/dev/null
fi
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ "$jobs" -gt 6 ]; then jobs=6; fi  # the machine is shared
cmake --build --preset fuzz -j "$jobs" --target "$target" >/dev/null
out="${FUZZ_OUT:-build/fuzz}"
work="$out/corpus/$target" findings="$out/findings/$target"
mkdir -p "$work" "$findings"
options=(-max_total_time="$seconds" -runs="$runs" -max_len="$max_len" -timeout=20 -print_final_stats=1
  -artifact_prefix="$findings/")
if [ -f "fuzz/dict/$target.dict" ]; then options+=(-dict="fuzz/dict/$target.dict"); fi
seeds=()
if [ -d "fuzz/corpus/$target" ]; then seeds=("fuzz/corpus/$target"); fi
exec "build/fuzz/fuzz/$target" "${options[@]}" "$work" "${seeds[@]}"
