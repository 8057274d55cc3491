#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a few seconds on its seed corpus and dictionary (through
# scripts/fuzz.sh), so they keep building and keep passing. Skipped where clang++-14 is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "fuzz-smoke: clang++-14 is not installed, skipping the fuzz targets (scripts/install-deps.sh installs it)"
  exit 0
fi
if [ ! -f "$(clang++-14 -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  echo "fuzz-smoke: the libFuzzer runtime of clang 14 (libclang-rt-14-dev) is not installed, skipping the fuzz targets"
  exit 0
fi
seconds="${FUZZ_SMOKE_SECONDS:-3}"
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets"
  exit 0
fi
if [ ! -f build/fuzz/CMakeCache.txt ]; then
  cmake --preset fuzz >/dev/null
fi
jobs="$(nproc 2>/dev/null || echo 2)"
if [ "$jobs" -gt 6 ]; then jobs=6; fi  # the machine is shared
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}" >/dev/null
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for target in "${targets[@]}"; do
  if ! FUZZ_OUT="$tmp" scripts/fuzz.sh "$target" "$seconds" >"$tmp/$target.log" 2>&1; then
    tail -n 40 "$tmp/$target.log"
    echo "fuzz-smoke: $target found a problem (log above)" >&2
    exit 1
  fi
  echo "fuzz-smoke: $target ok, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$tmp/$target.log" | grep -o '[0-9]*$') runs"
done
