#!/usr/bin/env bash
# The pixels of fixed-step runs of two builds of the game, compared: headless screenshots of each scene at
# a few frames, and a windowed one under Xvfb. Prints the number of differing pixels of each picture and
# leaves the pictures and their differences (red) in OUT.
#
#   scripts/compare-frames.sh OLD_GAME NEW_GAME OUT [SCENE...]     (scenes: board services by default)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 3 ]; then
  echo "usage: $0 OLD_GAME NEW_GAME OUT [SCENE...]" >&2
  exit 2
fi
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh scripts/compare-frames.sh "$@"; fi
old="$1" new="$2" out="$3"
shift 3
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(board services)
command -v compare >/dev/null || { echo "compare-frames.sh: ImageMagick is missing (scripts/install-deps.sh)" >&2; exit 1; }
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export ICEBERRY_ASSETS="${ICEBERRY_ASSETS:-$PWD/assets}"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
shot() {  # shot GAME NAME ARGS...
  local game="$1" name="$2"
  shift 2
  HOME="$tmp/home-$name" XDG_DATA_HOME="$tmp/home-$name/data" XDG_CACHE_HOME="$tmp/home-$name/cache" \
    "$game" --fixed-dt 0.0166667 --seed 7 "$@" --screenshot "$out/$name.png" >/dev/null 2>&1
}
for scene in "${scenes[@]}"; do
  for frames in 1 120 400; do
    shot "$old" "old-$scene-$frames" --headless --scene "$scene" --frames "$frames"
    shot "$new" "new-$scene-$frames" --headless --scene "$scene" --frames "$frames"
  done
  shot "$old" "old-window-$scene-200" --scene "$scene" --frames 200
  shot "$new" "new-window-$scene-200" --scene "$scene" --frames 200
done
for picture in "$out"/old-*.png; do
  name="$(basename "$picture" .png)"
  name="${name#old-}"
  differ="$(compare -metric AE "$picture" "$out/new-$name.png" "$out/diff-$name.png" 2>&1 || true)"
  printf '%-28s %s pixels differ\n' "$name" "$differ"
done
