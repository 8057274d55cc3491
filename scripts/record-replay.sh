#!/usr/bin/env bash
# Records a new session for tests/replays: the bot plays SECONDS of the game with SEED and its taps and keys
# become tests/replays/NAME.script; then the traces are written (scripts/update-replays.sh).
#   scripts/record-replay.sh NAME SEED SECONDS [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 3 ] || { echo "usage: scripts/record-replay.sh NAME SEED SECONDS [build dir]" >&2; exit 2; }
name="$1" seed="$2" seconds="$3" build="${4:-build/release}"
[[ "$name" =~ ^[a-z0-9-]+$ ]] || { echo "record-replay: NAME is lower-case letters, digits and '-'" >&2; exit 2; }
[[ "$seed" =~ ^[0-9]+$ && "$seconds" =~ ^[0-9]+$ ]] || { echo "record-replay: SEED and SECONDS are whole numbers" >&2; exit 2; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
HOME="$tmp" XDG_DATA_HOME="$tmp/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$build/iceberry" --headless --fixed-dt 0.0166667 --autoplay "$seed" --lang en --frames $((seconds * 60)) \
  --data-dir "$tmp/game" --record "tests/replays/$name.script"
scripts/update-replays.sh "$build"
