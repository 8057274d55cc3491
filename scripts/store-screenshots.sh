#!/usr/bin/env bash
# Draws the software-centre screenshots again (packaging/screenshots/*.png, named in the metainfo):
# scripted headless rounds of the board with real pixels, the same picture on every run.
#   scripts/store-screenshots.sh [build folder, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release}/iceberry"
out=packaging/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME FRAMES SCRIPT: the board after FRAMES frames of SCRIPT
shot() {
  printf '%s\n' "$3" >"$work/$1.txt"
  "$game" --headless --scene board --window 540x960 --frames "$2" --fixed-dt 0.0166667 --seed 11 \
    --data-dir "$work/data" --script "$work/$1.txt" --screenshot "$work/$1.png" 2>/dev/null
  convert "$work/$1.png" -strip "$out/$1.png"
}

taps="$(for i in $(seq 1 29); do awk -v i="$i" 'BEGIN { printf "%.2f click 270 500\n", i * 0.9 }'; done)"
shot round 1500 "$taps"
shot fish 800 "$(head -11 <<<"$taps")
12.0 key f"
ls -l "$out"
