#!/usr/bin/env bash
# Start-up and play of the game side by side with a bare SDL2 program (bench/startup/bare_sdl.cpp) on the
# same SDL renderer, under Xvfb with Mesa's software OpenGL (what a machine without a GPU has). The programs
# run in turns, so all see the same load; the machine's load is printed with each part.
#
#   bench/startup/compare.sh [--renderer gl|gles2|software|auto] [--runs N] [--play-runs M] [--play-seconds S]
#                            [--scene NAME] [--build DIR] [--before DIR]
#
# --renderer (default gl): the game draws with `--renderer R`, the bare program with the same SDL driver
# (SDL_RENDER_DRIVER=opengl, opengles2 or software, the last drawn straight into the window as the game
# does); auto lets each pick as it does for a player.
# --before DIR: another build of the game (an older one) measured in the same turns; a build that does not
# know --renderer is given SDL_RENDER_DRIVER instead.
# One-frame runs (N of each, default 20): exec → first frame presented, exec → exit, of the game's first
# scene (the maker's splash) unless --scene names another.
# Play runs (M of each, default 5, S seconds, default 10): processor time (user + system, every thread: Mesa
# draws on threads of its own) and peak memory, both from /usr/bin/time. The game plays: the splash, the
# title and a round (bench/startup/round.script from round-save.json); with --scene, that scene runs instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh bench/startup/compare.sh "$@"; fi

runs=20 playRuns=5 playSeconds=10 scene=start build=build/release before="" renderer=gl
usage="usage: $0 [--renderer gl|gles2|software|auto] [--runs N] [--play-runs M] [--play-seconds S] [--scene NAME] [--build DIR] [--before DIR]"
while [ $# -gt 0 ]; do
  case "$1" in
    --renderer) renderer="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --play-runs) playRuns="$2"; shift 2 ;;
    --play-seconds) playSeconds="$2"; shift 2 ;;
    --scene) scene="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --before) before="$2"; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
# SDL's software renderer shows its picture through OpenGL unless told not to, as the game tells it.
hint=()
case "$renderer" in
  gl) hint=(SDL_RENDER_DRIVER=opengl) ;;
  gles2) hint=(SDL_RENDER_DRIVER=opengles2) ;;
  software) hint=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
  auto) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
game="$build/iceberry"
bare="$build/bench/bare_sdl"
for p in "$game" "$bare" ${before:+"$before/iceberry"} /usr/bin/time; do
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

# How each program is told the renderer: the bare one and an older game by SDL's hint, the game by its option.
bareCmd=(env "${hint[@]}" "$bare" --pngs "$tmp/pngs" --font "$font")
gameCmd=("$game")
[ "$renderer" = auto ] || gameCmd+=(--renderer "$renderer")
beforeCmd=()
if [ -n "$before" ]; then
  if "$before/iceberry" --help | grep -q -- --renderer; then
    beforeCmd=("$before/iceberry")
    [ "$renderer" = auto ] || beforeCmd+=(--renderer "$renderer")
  else
    beforeCmd=(env "${hint[@]}" "$before/iceberry")
  fi
fi
names=(bare game)
[ -n "$before" ] && names+=(before)

stamp="$tmp/first-present"
# The play runs: the real game plays a round from a save of its own each time; another scene just runs.
playArgs=(--scene "$scene")
fresh() {
  if [ "$scene" = start ]; then
    rm -rf "$tmp/data" && mkdir -p "$tmp/data" && cp bench/startup/round-save.json "$tmp/data/savedata.json"
    playArgs=(--data-dir "$tmp/data" --seed 5 --script bench/startup/round.script)
  fi
}
command_of() {  # the command of program $1 into the array `cmd`
  case "$1" in
    bare) cmd=("${bareCmd[@]}") ;;
    game) cmd=("${gameCmd[@]}") ;;
    before) cmd=("${beforeCmd[@]}") ;;
  esac
}
# run NAME: one one-frame run; appends "first_ms exit_ms" to $tmp/NAME.
run() {
  local name="$1" cmd
  command_of "$name"
  [ "$name" = bare ] || cmd+=(--scene "$scene" --frames 1)
  rm -f "$stamp"
  local t0=$EPOCHREALTIME
  ICEBERRY_FIRST_PRESENT_FILE="$stamp" "${cmd[@]}" >/dev/null 2>&1 || { echo "compare.sh: $name failed" >&2; exit 1; }
  local t1=$EPOCHREALTIME
  [ -s "$stamp" ] || { echo "compare.sh: $name presented no frame" >&2; exit 1; }
  awk -v t0="$t0" -v t1="$t1" -v p="$(cat "$stamp")" 'BEGIN { printf "%.1f %.1f\n", (p - t0) * 1000, (t1 - t0) * 1000 }' >>"$tmp/$name"
}
# play NAME: one run under /usr/bin/time; appends "cpu_s peak_mib" to $tmp/NAME-play.
play() {
  local name="$1" cmd
  command_of "$name"
  if [ "$name" = bare ]; then
    cmd+=(--seconds "$playSeconds")
  else
    fresh
    cmd+=("${playArgs[@]}" --frames "$frames")
  fi
  /usr/bin/time -f "%U %S %M" -o "$tmp/time" "${cmd[@]}" >/dev/null 2>&1 || { echo "compare.sh: $name failed" >&2; exit 1; }
  awk '{ printf "%.2f %.1f\n", $1 + $2, $3 / 1024 }' "$tmp/time" >>"$tmp/$name-play"
}
# Each turn starts with another program, so none is always first after the others.
turn() {  # turn I: the names in the order of turn I
  local i="$1" n=${#names[@]} k
  for ((k = 0; k < n; k++)); do echo "${names[$(((i + k) % n))]}"; done
}
median() {  # median of column $2 of file $1
  awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The warm-up runs fill the game's sprite cache, as any run after the first finds it.
frames=$(awk -v s="$playSeconds" 'BEGIN { printf "%d", s * 60 }')
for name in "${names[@]}"; do
  command_of "$name"
  if [ "$name" = bare ]; then "${cmd[@]}" >/dev/null 2>&1 || true; else fresh; "${cmd[@]}" "${playArgs[@]}" --frames "$frames" >/dev/null 2>&1 || true; fi
done

load1="$(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
  for name in $(turn "$i"); do run "$name"; done
done
load2="$(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$playRuns"); do
  for name in $(turn "$i"); do play "$name"; done
done
load3="$(cut -d' ' -f1-3 /proc/loadavg)"

echo "Medians; renderer: $renderer; game: --scene $scene; $runs one-frame runs and $playRuns runs of ${playSeconds} s each, in turns"
header=("" "bare SDL2" "Iceberry" "ratio")
[ -n "$before" ] && header+=("before" "ratio")
printf '%-34s %10s %10s %7s' "${header[@]:0:4}"
[ -n "$before" ] && printf ' %10s %7s' "${header[@]:4:2}"
echo
row() {  # row LABEL FILE-SUFFIX COLUMN
  local b g
  b=$(median "$tmp/bare$2" "$3") g=$(median "$tmp/game$2" "$3")
  printf '%-34s %10s %10s %7s' "$1" "$b" "$g" "$(ratio "$g" "$b")"
  if [ -n "$before" ]; then
    local o
    o=$(median "$tmp/before$2" "$3")
    printf ' %10s %7s' "$o" "$(ratio "$o" "$b")"
  fi
  echo
}
row "exec -> first present (ms)" "" 1
row "exec -> exit, one frame (ms)" "" 2
row "${playSeconds} s of play: processor (s)" "-play" 1
row "${playSeconds} s of play: peak memory (MiB)" "-play" 2
echo "load average (1, 5, 15 min): $load1 before, $load2 after the one-frame runs, $load3 after play"
