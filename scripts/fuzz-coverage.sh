#!/usr/bin/env bash
# How much of the code a fuzz target reaches with its corpus: scripts/fuzz-coverage.sh TARGET [CORPUS...]
# Builds the target once more with source-based coverage (build/fuzz-coverage), runs it over the corpus
# folders (default: the seeds and what scripts/fuzz.sh found, build/fuzz/corpus/TARGET) without fuzzing,
# and prints the line, branch and function coverage of the game's sources the target reached.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz-coverage.sh TARGET [CORPUS...]" >&2
  exit 2
fi
target="$1"
shift
if [ ! -f "fuzz/$target.cpp" ]; then
  echo "fuzz-coverage: no fuzz target '$target' (fuzz/$target.cpp is missing)" >&2
  exit 2
fi
corpora=("$@")
if [ ${#corpora[@]} -eq 0 ]; then
  for dir in "fuzz/corpus/$target" "build/fuzz/corpus/$target"; do
    if [ -d "$dir" ]; then corpora+=("$dir"); fi
  done
fi
build=build/fuzz-coverage
flags="-fprofile-instr-generate -fcoverage-mapping"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset fuzz -B "$build" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
fi
jobs="$(nproc 2>/dev/null || echo 2)"
if [ "$jobs" -gt 6 ]; then jobs=6; fi  # the machine is shared
cmake --build "$build" -j "$jobs" --target "$target" >/dev/null
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Each input once, no mutations; the profile is written at exit.
LLVM_PROFILE_FILE="$tmp/run.profraw" "$build/fuzz/$target" -runs=0 "${corpora[@]}" >"$tmp/run.log" 2>&1 || {
  tail -n 20 "$tmp/run.log"
  echo "fuzz-coverage: $target failed on its corpus (log above)" >&2
  exit 1
}
llvm-profdata-14 merge -sparse "$tmp/run.profraw" -o "$tmp/run.profdata"
# Only the files the target reached, and only the game's own (not the libraries or the standard one).
llvm-cov-14 report "$build/fuzz/$target" -instr-profile="$tmp/run.profdata" \
  -ignore-filename-regex='(^/usr/|/fuzz/fuzz_[^/]*\.cpp$|_deps/)' -show-region-summary=false -show-instantiation-summary=false \
  | awk 'NR <= 2 || /^TOTAL/ || ($1 ~ /\.(cpp|h)$/ && $6 != $5)'
