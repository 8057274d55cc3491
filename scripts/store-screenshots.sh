#!/usr/bin/env bash
# Draws the software-centre screenshots again (packaging/screenshots/*.png, named in the metainfo): the real
# game headless with a fixed step, the same picture on every run.
#   scripts/store-screenshots.sh [build folder, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release}/iceberry"
out=packaging/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME FRAMES ARGS...: the game after FRAMES frames, from a save with the tutorial seen
shot() {
  local name="$1" frames="$2"
  shift 2
  rm -rf "$work/data" && mkdir -p "$work/data" && cp bench/startup/round-save.json "$work/data/savedata.json"
  HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" "$game" --headless --window 540x960 --frames "$frames" \
    --fixed-dt 0.0166667 --seed 5 --data-dir "$work/data" "$@" --screenshot "$work/$name.png" 2>/dev/null
  convert "$work/$name.png" -strip "$out/$name.png"
}

# Rounds the player bot plays (coins of every value; a fish has just turned everything to gold, a tile about to
# drop), and the title screen.
shot round 3000 --autoplay
shot fish 3600 --autoplay
shot title 240
ls -l "$out"
