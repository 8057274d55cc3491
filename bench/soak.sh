#!/usr/bin/env bash
# The soak: the bot (--autoplay) plays the game headless with a fixed step for HOURS of game time, as fast as
# the machine runs it, and this says how it went:
#
#   bench/soak.sh HOURS [--seed N] [--build DIR] [--keep DIR] [--no-alloc] [--no-rss]
#
# HOURS may be a fraction (0.1667 is ten minutes); a simulated day is 24 (5,184,000 frames). It prints the
# frames per second, the rounds played, the peak and final resident memory and the memory after the first
# simulated hour (half the run when shorter), the error lines of the log, whether the save file and the
# leaderboard hold what the trace says was earned (bench/soak-check.py), and the heap allocations per frame
# in the steady state: the same game, bot and seed run in-process by the Google Benchmark program
# bench/AutoPlayBench, which counts every frame's allocations after ten minutes of warm-up (--no-alloc skips
# it; builds without benchmarks have none). It fails (exit 1) on an error line, a bot that got stuck, a
# final memory more than 1 MiB above the first hour's (--no-rss: not checked, for sanitizer builds whose
# memory is their own), or a save file or leaderboard that disagrees with the trace.
set -euo pipefail
cd "$(dirname "$0")/.."
hours="" seed=1 build=build/release keep="" alloc=1 rss=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --no-alloc) alloc=0; shift ;;
    --no-rss) rss=0; shift ;;
    -*) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
    *) [ -z "$hours" ] || { echo "soak.sh: one HOURS only" >&2; exit 2; }; hours="$1"; shift ;;
  esac
done
[[ "$hours" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "usage: bench/soak.sh HOURS [--seed N] [--build DIR] [--keep DIR] [--no-alloc] [--no-rss]" >&2; exit 2; }
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "soak.sh: --seed takes a whole number" >&2; exit 2; }
game="$build/iceberry"
[ -x "$game" ] || { echo "soak.sh: build $game first (scripts/build.sh)" >&2; exit 2; }
step=0.0166667
frames=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 216000 + 0.5 }')
[ "$frames" -ge 600 ] || { echo "soak.sh: at least 10 seconds of game time (HOURS 0.003)" >&2; exit 2; }
hour=216000
baseline=$(( frames / 2 < hour ? frames / 2 : hour ))

tmp="$(mktemp -d)"
cleanup() { [ -n "$keep" ] && { mkdir -p "$keep"; cp -r "$tmp"/. "$keep"/; }; rm -rf "$tmp"; }
trap cleanup EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"

echo "soak: $hours h of game time ($frames frames of $step s), seed $seed, $game"
start=$(date +%s.%N)
"$game" --headless --fixed-dt "$step" --autoplay "$seed" --lang en --frames "$frames" \
  --data-dir "$tmp/data" --trace "$tmp/trace.jsonl" 2>"$tmp/log" &
pid=$!
# Memory and progress, four times a second: the resident set and its peak, and the last frame in the trace.
: >"$tmp/memory"
while kill -0 "$pid" 2>/dev/null; do
  status=$(cat "/proc/$pid/status" 2>/dev/null || true)
  kb=$(awk '/^VmRSS:/ { print $2 }' <<<"$status")
  peak=$(awk '/^VmHWM:/ { print $2 }' <<<"$status")
  frame=$(tail -c 2048 "$tmp/trace.jsonl" 2>/dev/null | grep -o '"f":[0-9]*' | tail -1 | cut -d: -f2 || true)
  [ -n "$kb" ] && [ -n "$frame" ] && echo "$frame $kb $peak" >>"$tmp/memory"
  sleep 0.25
done
code=0
wait "$pid" || code=$?
end=$(date +%s.%N)

failed=0
seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
fps=$(awk -v f="$frames" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0 ? f / s : 0) }')
echo "  frames per second      $fps ($frames frames in $seconds s)"
if [ "$code" -ne 0 ]; then
  echo "  the game ended with exit code $code:"; tail -5 "$tmp/log" | sed 's/^/    /'
  failed=1
fi

# The samples taken while frames ran (the last frame traced is the run's end, when teardown may have begun).
awk -v b="$baseline" -v n="$frames" -v h="$hour" '
  $1 < n { last = $2; lastFrame = $1 }
  { if ($3 > peak) peak = $3 }
  $1 >= b && first == "" { first = $2; firstFrame = $1 }
  $1 >= next_h * h && $1 < n && next_h > 0 { byHour = byHour sprintf(" %dh %.1f", next_h, $2 / 1024); next_h++ }
  BEGIN { next_h = 1 }
  END {
    printf "%s %s %s %s %s\n", (first == "" ? 0 : first), (last == "" ? 0 : last), (peak == "" ? 0 : peak),
           (firstFrame == "" ? 0 : firstFrame), byHour
  }' "$tmp/memory" >"$tmp/rss"
read -r first last peak firstFrame byHour <"$tmp/rss" || true
if [ "${first:-0}" -gt 0 ] && [ "${last:-0}" -gt 0 ]; then
  growth=$(( last - first ))
  awk -v p="$peak" -v f="$first" -v l="$last" -v g="$growth" -v at="$(awk -v x="$firstFrame" 'BEGIN { printf "%.2f", x / 216000 }')" \
    'BEGIN { printf "  resident memory        peak %.1f MiB; after %s h %.1f MiB; final %.1f MiB (%+.2f MiB)\n", p / 1024, at, f / 1024, l / 1024, g / 1024 }'
  [ -n "${byHour:-}" ] && echo "  by simulated hour     $byHour (MiB)"
  if [ "$rss" -eq 1 ] && [ "$growth" -gt 1024 ]; then
    echo "  memory grew by more than 1 MiB after the first hour"
    failed=1
  fi
else
  echo "  resident memory        not sampled (the run was too short)"
fi

errors=$(grep -c '^\[error\]' "$tmp/log" || true)
stuck=$(grep -c '^\[warning\] \[AutoPlayer\]' "$tmp/log" || true)
echo "  error lines            $errors (the bot stuck: $stuck)"
grep -E '^\[error\]|^\[warning\] \[AutoPlayer\]' "$tmp/log" | head -5 | sed 's/^/    /' || true
[ "$errors" -eq 0 ] && [ "$stuck" -eq 0 ] || failed=1
grep '^\[info\] \[AutoPlayer\]Played' "$tmp/log" | sed 's/^\[info\] \[AutoPlayer\]/  the bot:               /' || true

python3 bench/soak-check.py "$tmp/trace.jsonl" "$tmp/data" || failed=1

if [ "$alloc" -eq 1 ]; then
  if [ -x "$build/bench/AutoPlayBench" ]; then
    line=$(ICEBERRY_SOAK_FRAMES="$frames" ICEBERRY_SOAK_SEED="$seed" "$build/bench/AutoPlayBench" \
      --benchmark_filter=BM_AutoPlayedFrames 2>/dev/null | grep '^BM_AutoPlayedFrames' || true)
    per=$(grep -o 'allocs_per_frame=[0-9.e+-]*' <<<"$line" | cut -d= -f2)
    share=$(grep -o 'frames_allocating_pct=[0-9.e+-]*' <<<"$line" | cut -d= -f2)
    most=$(grep -o 'most_in_a_frame=[0-9.e+k-]*' <<<"$line" | cut -d= -f2)
    counted=$(grep -o 'frames_counted=[0-9.e+kM-]*' <<<"$line" | cut -d= -f2)
    if [ -n "$per" ]; then
      echo "  allocations per frame  $per after ten minutes (frames with any: $share%, most in one frame: $most; $counted frames, bench/AutoPlayBench)"
    else
      echo "  allocations per frame  not measured (bench/AutoPlayBench gave no figure)"
    fi
  else
    echo "  allocations per frame  not measured ($build/bench/AutoPlayBench is not built)"
  fi
fi

if [ "$failed" -ne 0 ]; then
  echo "soak: FAILED"
  exit 1
fi
echo "soak: passed"
