#!/usr/bin/env bash
# Only the SDL backends (and the program's main) may include SDL headers; bench/startup's bare SDL2 program,
# the yardstick for the game's start-up, is no part of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(grep -rlE '#\s*include\s*[<"]SDL[_a-z0-9]*\.h[>"]' src tests bench tools fuzz 2>/dev/null \
  | grep -vE '^src/engine/sdl/|^src/app/main\.cpp$|^tests/engine/sdl/|^bench/startup/' || true)
if [ -n "$bad" ]; then
  echo "SDL headers outside src/engine/sdl/:" >&2
  echo "$bad" >&2
  exit 1
fi
