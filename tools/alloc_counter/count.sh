#!/usr/bin/env bash
# Counts the heap allocations of every shown frame of the real windowed game, whole process, under Xvfb
# (tools/alloc_counter/alloc_counter.cpp is the counter):
#
#   tools/alloc_counter/count.sh [--seconds S] [--warmup FRAMES] [--cold] [--save FILE] [--build DIR] [GAME ARGS...]
#   tools/alloc_counter/count.sh --bare DRIVER [--seconds S] [--warmup FRAMES] [--build DIR]
#
# The game runs once before it is counted, as long, so its sprite cache holds what a player's second
# start finds there; --cold counts a first start instead. --save FILE: every run starts from that save file
# in a data folder of its own (bench/startup/round-save.json with bench/startup/round.script plays a long round).
# e.g. tools/alloc_counter/count.sh --seconds 20 --scene board. The game's own call sites are named
# with addr2line. Only frames are counted: what the game does after its last frame (its exit) is left out.
# --bare DRIVER counts the bare SDL2 program of bench/startup instead, drawing with SDL's DRIVER (opengl,
# opengles2, software): what the driver itself allocates in a frame, whatever draws.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh tools/alloc_counter/count.sh "$@"; fi
seconds=20 warmup=300 build=build/release cold=0 save="" bare=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --cold) cold=1; shift ;;
    --save) save="$(realpath "$2")"; shift 2 ;;
    --bare) bare="$2"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
game="$build/iceberry"
shim="$(pwd)/$build/tools/libiceberry_alloc_counter.so"
[ -x "$game" ] && [ -f "$shim" ] || { echo "count.sh: build $game and $shim first" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache" LIBGL_ALWAYS_SOFTWARE=1
mkdir -p "$HOME"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
frames=$((seconds * 60 + warmup))
if [ -n "$bare" ]; then
  # The bare program draws as long as the game would, its warm-up included, and quits.
  game="$build/bench/bare_sdl"
  [ -x "$game" ] || { echo "count.sh: build $game first" >&2; exit 1; }
  mkdir -p "$tmp/pngs"
  "$game" --make-pngs assets/sprites "$tmp/pngs"
  export SDL_RENDER_DRIVER="$bare"
  # SDL's software renderer shows its picture through OpenGL unless told not to, as the game tells it.
  [ "$bare" != software ] || export SDL_FRAMEBUFFER_ACCELERATION=0
  args=(--pngs "$tmp/pngs" --font /usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf
    --seconds "$(awk -v f="$frames" 'BEGIN { print f / 60 }')")
  ALLOC_COUNTER_OUT="$tmp/report" ALLOC_COUNTER_WARMUP="$warmup" LD_PRELOAD="$shim" "$game" "${args[@]}" \
    >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
  head -9 "$tmp/report"
  exit 0
fi
source bench/startup/fresh-data.sh
fresh
if [ "$cold" -eq 0 ]; then "$game" --frames "$frames" "${data[@]}" "${args[@]}" >/dev/null 2>&1 || true; fi
fresh
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
ALLOC_COUNTER_OUT="$tmp/report" ALLOC_COUNTER_WARMUP="$warmup" LD_PRELOAD="$shim" \
  "$game" --frames "$frames" "${data[@]}" "${args[@]}" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
# game+0xOFFSET -> the function there and its source line.
while IFS= read -r line; do
  while [[ "$line" =~ game\+(0x[0-9a-f]+) ]]; do
    at="${BASH_REMATCH[1]}"
    name="$(addr2line -f -C -e "$game" "$at" | head -1 | sed 's/(.*//')@$at"
    line="${line/"game+$at"/"$name"}"  # quoted: an & in a name (a returned reference) stays an &
  done
  echo "$line"
done <"$tmp/report"
