#!/usr/bin/env bash
# Start-up and play of the game side by side with a bare SDL2 program (bench/startup/bare_sdl.cpp), under
# Xvfb with Mesa's software OpenGL (what a machine without a GPU has). The two programs run in turns, so
# both see the same load; the machine's load is printed with each part.
#
#   bench/startup/compare.sh [--runs N] [--play-runs M] [--play-seconds S] [--scene NAME] [--build DIR]
#
# One-frame runs (N of each, default 20): exec → first frame presented, exec → exit.
# Play runs (M of each, default 5, S seconds, default 10): processor time (user + system) and peak memory,
# both from /usr/bin/time.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh bench/startup/compare.sh "$@"; fi

runs=20 playRuns=5 playSeconds=10 scene=board build=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --play-runs) playRuns="$2"; shift 2 ;;
    --play-seconds) playSeconds="$2"; shift 2 ;;
    --scene) scene="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--play-runs M] [--play-seconds S] [--scene NAME] [--build DIR]" >&2; exit 2 ;;
  esac
done
game="$build/iceberry"
bare="$build/bench/bare_sdl"
for p in "$game" "$bare" /usr/bin/time; do
  command -v "$p" >/dev/null || { echo "compare.sh: missing $p (build first; scripts/install-deps.sh)" >&2; exit 1; }
done
font=/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf
[ -f "$font" ] || { echo "compare.sh: missing $font (fonts-nanum)" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER SDL_RENDER_DRIVER
mkdir -p "$HOME" "$tmp/pngs"
"$bare" --make-pngs assets/sprites "$tmp/pngs"

stamp="$tmp/first-present"
# run NAME ARGS...: one one-frame run; appends "first_ms exit_ms" to $tmp/NAME.
run() {
  local name="$1"
  shift
  rm -f "$stamp"
  local t0=$EPOCHREALTIME
  ICEBERRY_FIRST_PRESENT_FILE="$stamp" "$@" >/dev/null 2>&1 || { echo "compare.sh: $name failed" >&2; exit 1; }
  local t1=$EPOCHREALTIME
  [ -s "$stamp" ] || { echo "compare.sh: $name presented no frame" >&2; exit 1; }
  awk -v t0="$t0" -v t1="$t1" -v p="$(cat "$stamp")" 'BEGIN { printf "%.1f %.1f\n", (p - t0) * 1000, (t1 - t0) * 1000 }' >>"$tmp/$name"
}
# play NAME ARGS...: one run under /usr/bin/time; appends "cpu_s peak_mib" to $tmp/NAME.
play() {
  local name="$1"
  shift
  /usr/bin/time -f "%U %S %M" -o "$tmp/time" "$@" >/dev/null 2>&1 || { echo "compare.sh: $name failed" >&2; exit 1; }
  awk '{ printf "%.2f %.1f\n", $1 + $2, $3 / 1024 }' "$tmp/time" >>"$tmp/$name"
}
median() {  # median of column $2 of file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

bareArgs=(--pngs "$tmp/pngs" --font "$font")
# The game's warm-up run fills its sprite cache, as any run after the first finds it.
"$game" --scene "$scene" --frames 1 >/dev/null 2>&1 || true
"$bare" "${bareArgs[@]}" >/dev/null 2>&1 || true

load1="$(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    run bare "$bare" "${bareArgs[@]}"
    run game "$game" --scene "$scene" --frames 1
  else
    run game "$game" --scene "$scene" --frames 1
    run bare "$bare" "${bareArgs[@]}"
  fi
done
load2="$(cut -d' ' -f1-3 /proc/loadavg)"

frames=$(awk -v s="$playSeconds" 'BEGIN { printf "%d", s * 60 }')
for i in $(seq "$playRuns"); do
  if [ $((i % 2)) -eq 1 ]; then
    play bare-play "$bare" "${bareArgs[@]}" --seconds "$playSeconds"
    play game-play "$game" --scene "$scene" --frames "$frames"
  else
    play game-play "$game" --scene "$scene" --frames "$frames"
    play bare-play "$bare" "${bareArgs[@]}" --seconds "$playSeconds"
  fi
done
load3="$(cut -d' ' -f1-3 /proc/loadavg)"

bf=$(median "$tmp/bare" 1) gf=$(median "$tmp/game" 1)
be=$(median "$tmp/bare" 2) ge=$(median "$tmp/game" 2)
bc=$(median "$tmp/bare-play" 1) gc=$(median "$tmp/game-play" 1)
bm=$(median "$tmp/bare-play" 2) gm=$(median "$tmp/game-play" 2)
echo "Medians; game: --scene $scene; $runs one-frame runs and $playRuns runs of ${playSeconds} s each, in turns"
printf '%-34s %10s %10s %8s\n' "" "bare SDL2" "Iceberry" "ratio"
printf '%-34s %10s %10s %8s\n' "exec -> first present (ms)" "$bf" "$gf" "$(ratio "$gf" "$bf")"
printf '%-34s %10s %10s %8s\n' "exec -> exit, one frame (ms)" "$be" "$ge" "$(ratio "$ge" "$be")"
printf '%-34s %10s %10s %8s\n' "${playSeconds} s of play: processor (s)" "$bc" "$gc" "$(ratio "$gc" "$bc")"
printf '%-34s %10s %10s %8s\n' "${playSeconds} s of play: peak memory (MiB)" "$bm" "$gm" "$(ratio "$gm" "$bm")"
echo "load average (1, 5, 15 min): $load1 before, $load2 after the one-frame runs, $load3 after play"
