#!/usr/bin/env bash
# Switches the game's window to full screen and back under a virtual X server, once with no window
# manager and once under openbox, and checks each time that the window really covers the screen (or
# has its old place and size again) and that the game draws into all of it. Leaves the screenshots.
#   scripts/check-fullscreen.sh [build folder, default build/release] [screenshot folder, default a new one]
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/release}")/iceberry"
base="${ICEBERRY_TEST_TMP:-${TMPDIR:-/tmp}}"
mkdir -p "$base"
shots="${2:-$(mktemp -d "$base/fullscreen-XXXXXX")}"
mkdir -p "$shots"
for tool in Xvfb openbox xdotool xwininfo convert; do
  command -v "$tool" >/dev/null || { echo "check-fullscreen: needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
work="$(mktemp -d "$base/fullscreen-work-XXXXXX")"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
width=1280 height=1024
failures=0

fail() {
  echo "check-fullscreen: $*" >&2
  failures=$((failures + 1))
}

geometry() {  # "x,y WxH" of the window as the X server has it
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^  Width/{w=$2} /^  Height/{h=$2} END{print x "," y " " w "x" h}'
}

wait_geometry() {  # window expected: up to 3 s for the window to get there
  for _ in $(seq 30); do
    [ "$(geometry "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

pixel() {  # picture x y: "r,g,b"
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# The game's picture keeps its 9:16 shape: on a 1280x1024 screen it is 576 wide in the middle, with
# bars of one colour at both sides. Samples just inside and just outside its edges.
check_full_picture() {
  local shot="$1" bar inside
  bar="$(pixel "$shot" 5 $((height / 2)))"
  [ "$(pixel "$shot" $((width - 5)) $((height / 2)))" = "$bar" ] || fail "$shot: the two bars differ"
  for x in 340 940; do
    [ "$(pixel "$shot" "$x" $((height / 2)))" = "$bar" ] || fail "$shot: no bar at x=$x"
  done
  for x in 362 918; do
    for y in 8 $((height / 2)) $((height - 8)); do
      inside="$(pixel "$shot" "$x" "$y")"
      if [ "$inside" = "$bar" ] || [ "$inside" = "0,0,0" ]; then fail "$shot: the game does not draw at $x,$y"; fi
    done
  done
}

# run NAME DISPLAY [game options]: opens the game, switches with F11, Alt+Enter and F11 again.
run() {
  local name="$1" display="$2"
  shift 2
  export DISPLAY="$display"
  "$game" --scene board --mute --data-dir "$work/data-$name" "$@" >"$work/$name.log" 2>&1 &
  local game_pid=$!
  pids+=("$game_pid")
  local window
  window="$(timeout 10 xdotool search --sync --name '^Iceberry$' | tail -1)" || {
    fail "$name: no window"
    return
  }
  sleep 2.5  # the start-up card goes
  local full="0,0 ${width}x${height}" windowed="" now
  now="$(geometry "$window")"
  [ "$now" = "$full" ] || windowed="$now"
  import -window root "$shots/$name-0-start.png"
  local step=1
  for keys in F11 alt+Return F11; do
    local was="$now"
    xdotool key --window "$window" "$keys"
    if [ "$was" != "$full" ]; then
      wait_geometry "$window" "$full" || fail "$name step $step ($keys): window at $(geometry "$window"), not full screen"
    elif [ -n "$windowed" ]; then
      wait_geometry "$window" "$windowed" || fail "$name step $step ($keys): window at $(geometry "$window"), not back at $windowed"
    else
      sleep 1  # back from a start in full screen: the window size it opened with
      windowed="$(geometry "$window")"
      [ "$windowed" != "$full" ] || fail "$name step $step ($keys): still full screen"
    fi
    now="$(geometry "$window")"
    sleep 0.5  # a few frames drawn at the new size
    local shot="$shots/$name-$step-$(tr '+' '-' <<<"$keys").png"
    import -window root "$shot"
    [ "$now" = "$full" ] && check_full_picture "$shot"
    step=$((step + 1))
  done
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  if grep -E '^\[(error|warning)\]' "$work/$name.log" | grep -v "No audio device"; then fail "$name: the game logged problems"; fi
}

# Two virtual screens on display numbers the X server picks itself (free ones).
start_xvfb() {  # start_xvfb NAME: sets display to the new server's display
  Xvfb -displayfd 3 -screen 0 ${width}x${height}x24 -nolisten tcp 3>"$work/display-$1" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    [ -s "$work/display-$1" ] && break
    sleep 0.1
  done
  display=":$(head -1 "$work/display-$1")"
}
start_xvfb bare
bare="$display"
start_xvfb managed
managed="$display"
DISPLAY="$managed" openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

run no-wm "$bare"
run no-wm-started-full "$bare" --fullscreen
run openbox "$managed"
run openbox-started-full "$managed" --fullscreen

echo "check-fullscreen: screenshots in $shots"
[ "$failures" -eq 0 ] || { echo "check-fullscreen: $failures problem(s)" >&2; exit 1; }
echo "check-fullscreen: full screen and back work with and without a window manager"
