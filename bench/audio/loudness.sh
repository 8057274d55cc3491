#!/usr/bin/env bash
# How loud the game is, measured as a player hears it: the real game runs in a window under Xvfb with SDL's
# disk audio driver capturing its output, and ffmpeg's EBU R128 meter reads the capture.
#
#   bench/audio/loudness.sh [--build DIR] [--bot-seconds S]
#
# Three runs: a long round to the top grade with a shield always on (bench/startup/round.script: the
# busiest round there is), the bot playing for S seconds (100 unless said; each round it plays, and all of
# them together), and the title screen alone for 30 s (the music alone). For each: the integrated loudness
# (LUFS), the true peak (dBTP) and the sample peak (dBFS) over the rounds' time (from the trace).
# Needs Debian's ffmpeg; installs it with apt when it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh bench/audio/loudness.sh "$@"; fi
build=build/release botSeconds=100
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --bot-seconds) botSeconds="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--bot-seconds S]" >&2; exit 2 ;;
  esac
done
game="$build/iceberry"
[ -x "$game" ] || { echo "loudness.sh: build $game first" >&2; exit 1; }
if ! command -v ffmpeg >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends ffmpeg >/dev/null
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache" LIBGL_ALWAYS_SOFTWARE=1
mkdir -p "$HOME"
unset SDL_VIDEODRIVER

# capture NAME FRAMES SAVE|- ARGS...: one windowed run; its output in $tmp/NAME.raw, trace and log beside.
capture() {
  local name="$1" frames="$2" save="$3"
  shift 3
  rm -rf "$tmp/data" && mkdir -p "$tmp/data"
  [ "$save" = - ] || cp "$save" "$tmp/data/savedata.json"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/$name.raw" "$game" --data-dir "$tmp/data" --frames "$frames" \
    --trace "$tmp/$name.trace" "$@" >"$tmp/$name.log" 2>&1 || { echo "loudness.sh: the $name run failed" >&2; exit 1; }
}
# The rounds of a run's trace as "start end" lines (seconds), from the round's start to its game over or exit.
rounds() {
  python3 - "$1" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
ends = [e["t"] for e in events if e["ev"] in ("InGame.GameOverEvt", "InGame.ExitGameEvt")]
for e in events:
    if e["ev"] == "InGame.StartGameEvt":
        later = [t for t in ends if t > e["t"]]
        print(e["t"], later[0] if later else events[-1]["t"])
PY
}
# measure NAME SPANS...: loudness of the capture over the spans ("start end" pairs).
measure() {
  local name="$1"
  shift
  local spec rate channels select=""
  spec="$(grep -o 'Sound: [0-9]* Hz, [0-9]* channels' "$tmp/$name.log" | head -1)"
  rate="$(awk '{print $2}' <<<"$spec")" channels="$(awk '{print $4}' <<<"$spec")"
  [ -n "$rate" ] || { echo "loudness.sh: the $name run says nothing of its sound device" >&2; exit 1; }
  while [ $# -gt 1 ]; do
    select+="${select:++}between(t\,$1\,$2)"
    shift 2
  done
  ffmpeg -nostdin -hide_banner -nostats -f f32le -ar "$rate" -ac "$channels" -i "$tmp/$name.raw" \
    -af "aselect='$select',asetpts=N/SR/TB,ebur128=peak=true+sample" -f null - 2>&1 |
    awk -v rate="$rate" -v ch="$channels" '/Integrated loudness/ { s = 1 } s && /I:/ { i = $2 }
      /Sample peak/ { p = "s" } /True peak/ { p = "t" } p == "s" && /Peak:/ { sp = $2 } p == "t" && /Peak:/ { tp = $2 }
      END { printf "%6s LUFS  true peak %5s dBTP  sample peak %5s dBFS  (%s Hz, %s channels)\n", i, tp, sp, rate, ch }'
}

capture round 11400 bench/startup/round-save.json --seed 5 --script bench/startup/round.script
capture bot $((botSeconds * 60)) - --seed 7 --autoplay 7
capture title 1800 -

printf '%-34s ' "the long round (shields on)"
# shellcheck disable=SC2046
measure round $(rounds "$tmp/round.trace")
all=()
while read -r start end; do
  printf '%-34s ' "a bot's round, ${start%.*} s to ${end%.*} s"
  measure bot "$start" "$end"
  all+=("$start" "$end")
done < <(rounds "$tmp/bot.trace")
printf '%-34s ' "the bot's rounds together"
measure bot "${all[@]}"
printf '%-34s ' "the music alone (the title)"
measure title 4 30
