#!/usr/bin/env bash
# The main thread's time for every shown frame of a windowed run under Xvfb, to find hitches:
#
#   bench/startup/frame-times.sh [--seconds S] [--limit MS] [--cold] [--save FILE] [--build DIR] [--log FILE]
#                                [GAME ARGS...]
#
# e.g. bench/startup/frame-times.sh --seconds 30 --scene board, or a long round of the real game:
#   bench/startup/frame-times.sh --seconds 190 --save bench/startup/round-save.json --seed 5 \
#     --script bench/startup/round.script
# (--save FILE: every run starts from that save file in a data folder of its own). Frames from the end of the splash on are
# summed up (processor and wall milliseconds of the main thread, from the frame's first event pump to its
# present), and every frame over the limit (4 ms unless said) is listed. The game runs once before, as long,
# so its sprite cache holds what a player's second start finds; --cold measures a first start. --log FILE keeps
# the frame log (seconds, wall and processor ms, page faults, involuntary context switches, and the processor ms
# of the step, the drawing and the present, per frame).
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh bench/startup/frame-times.sh "$@"; fi
seconds=30 limit=4 build=build/release cold=0 save="" keep=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --cold) cold=1; shift ;;
    --save) save="$(realpath "$2")"; shift 2 ;;
    --log) keep="$(realpath "$2")"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
game="$build/iceberry"
[ -x "$game" ] || { echo "frame-times.sh: build $game first" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache" LIBGL_ALWAYS_SOFTWARE=1
mkdir -p "$HOME"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
frames=$((seconds * 60))
source bench/startup/fresh-data.sh
fresh
if [ "$cold" -eq 0 ]; then "$game" --frames "$frames" "${data[@]}" "${args[@]}" >/dev/null 2>&1 || true; fi
fresh
load="$(cut -d' ' -f1-3 /proc/loadavg)"
ICEBERRY_FRAME_LOG="$tmp/frames" "$game" --frames "$frames" "${data[@]}" "${args[@]}" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
if [ -n "$keep" ]; then cp "$tmp/frames" "$keep"; fi
echo "load average (1, 5, 15 min): $load before, $(cut -d' ' -f1-3 /proc/loadavg) after"
# The splash shows for the first 1.5 s; what follows is play.
awk -v limit="$limit" '
  /^#/ { next }
  { all++ }
  $1 < 1.6 { next }
  { n++; cpu[n] = $3; wall[n] = $2; at[n] = $1
    if ($3 > limit) over[++o] = sprintf("  at %7.3f s: %.2f ms processor (step %.2f, draw %.2f, present %.2f), %.2f ms wall, %d page faults, %d times preempted", $1, $3, $6, $7, $8, $2, $4, $5) }
  function sort(a, k,   i, j, t) { for (i = 2; i <= k; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
  function pct(a, k, p) { return a[int((k - 1) * p) + 1] }
  END {
    if (!n) { print "no frame after the splash"; exit 1 }
    sort(cpu, n); sort(wall, n)
    printf "%d frames shown, %d after the splash\n", all, n
    printf "main thread per frame (ms)   median    p99     max\n"
    printf "  processor                 %7.2f %7.2f %7.2f\n", pct(cpu, n, 0.5), pct(cpu, n, 0.99), cpu[n]
    printf "  wall                      %7.2f %7.2f %7.2f\n", pct(wall, n, 0.5), pct(wall, n, 0.99), wall[n]
    printf "frames over %s ms of processor time: %d\n", limit, o
    for (i = 1; i <= o && i <= 30; i++) print over[i]
  }' "$tmp/frames"
