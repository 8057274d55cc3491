#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds: scripts/fuzz.sh TARGET SECONDS
# Starts from the seed corpus fuzz/corpus/TARGET; new inputs go to build/fuzz/corpus/TARGET, findings
# (crash-*, leak-*, timeout-*) to build/fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS (targets: $(ls fuzz/*.cpp | xargs -n1 basename | sed 's/\.cpp$//' | tr '\n' ' '))" >&2
  exit 2
fi
target="$1" seconds="$2"
if [ ! -f "fuzz/$target.cpp" ]; then
  echo "fuzz.sh: no fuzz target '$target' (fuzz/$target.cpp is missing)" >&2
  exit 2
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number, got '$seconds'" >&2
  exit 2
fi
if [ ! -f build/fuzz/CMakeCache.txt ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz -j "${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "$target" >/dev/null
work="build/fuzz/corpus/$target" findings="build/fuzz/findings/$target"
mkdir -p "$work" "$findings"
seeds=()
if [ -d "fuzz/corpus/$target" ]; then seeds=("fuzz/corpus/$target"); fi
exec "build/fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
  "$work" "${seeds[@]}"
