#!/usr/bin/env bash
# The game on each of SDL's renderers beside a bare SDL2 program on the same one, under Xvfb with Mesa's
# software OpenGL: start-up, processor time and memory of 10 s of play (compare.sh), and the heap
# allocations of a frame in a round (tools/alloc_counter/count.sh), the game's and the bare program's.
#
#   bench/startup/renderers.sh [--before DIR] [--renderers "gl gles2 software"] [--runs N] [--play-runs M]
#                              [--build DIR]
#
# --before DIR: an older build measured in the same turns (compare.sh --before), e.g. one of main's.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh bench/startup/renderers.sh "$@"; fi
renderers="gl gles2 software" before="" runs=20 playRuns=5 build=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before="$2"; shift 2 ;;
    --renderers) renderers="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --play-runs) playRuns="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: $0 [--before DIR] [--renderers LIST] [--runs N] [--play-runs M] [--build DIR]" >&2; exit 2 ;;
  esac
done
driver() { case "$1" in gl) echo opengl ;; gles2) echo opengles2 ;; *) echo "$1" ;; esac; }
# The mean allocations of a frame in count.sh's report: the whole process's, and the game's and SDL's own.
allocations() {
  awk '/^  whole process / { all = $3 } /^  game and engine / { game = $4 } /^  SDL / { sdl = $2 }
       END { printf "%s in all (the game and engine %s, SDL %s)", all, game, sdl }'
}
for r in $renderers; do
  echo "== $r"
  bench/startup/compare.sh --renderer "$r" --runs "$runs" --play-runs "$playRuns" --build "$build" \
    ${before:+--before "$before"}
  game=$(tools/alloc_counter/count.sh --seconds 10 --build "$build" --save bench/startup/round-save.json --seed 5 \
    --script bench/startup/round.script --renderer "$r" | allocations)
  bare=$(tools/alloc_counter/count.sh --seconds 10 --build "$build" --bare "$(driver "$r")" | allocations)
  echo "allocations a frame of a round, mean: Iceberry $game; bare SDL2 $bare"
done
