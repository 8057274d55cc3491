#!/usr/bin/env bash
# Records which sprites the game draws at which sizes in its default window (540x960) and writes the list
# the game ships in assets/sprites/sizes-540x960.txt: a first start, with nothing in the user's sprite
# cache yet, makes them all behind the splash instead of when each first shows. Run it again when the
# art, the layout or the animations change.
#
#   bench/startup/record-sizes.sh [--build DIR]
#
# The game plays, in a window under Xvfb with an empty cache, bench/startup/tour.script (every screen and
# popup) and bench/startup/round.script (a round to the top grade); the sizes its sprite cache
# remembers are the list.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${ICEBERRY_XVFB:-}" ]; then exec scripts/with-xvfb.sh bench/startup/record-sizes.sh "$@"; fi
build=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR]" >&2; exit 2 ;;
  esac
done
game="$build/iceberry"
[ -x "$game" ] || { echo "record-sizes.sh: build $game first" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache" LIBGL_ALWAYS_SOFTWARE=1
export ICEBERRY_ASSETS="$PWD/assets"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
mkdir -p "$HOME"
# play SAVE SCRIPT: one windowed run from that save (none: a first start).
play() {
  rm -rf "$tmp/data" && mkdir -p "$tmp/data"
  [ -z "$1" ] || cp "$1" "$tmp/data/savedata.json"
  "$game" --seed 5 --mute --data-dir "$tmp/data" --script "$2" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
}
# The shipped list stays out of this run's way: what is recorded is what the game draws.
shipped=assets/sprites/sizes-540x960.txt
mv "$shipped" "$tmp/shipped" 2>/dev/null || true
restore() { [ -f "$tmp/shipped" ] && [ ! -f "$shipped" ] && mv "$tmp/shipped" "$shipped"; rm -rf "$tmp"; }
trap restore EXIT
play "" bench/startup/tour.script
play bench/startup/round-save.json bench/startup/round.script
recorded="$XDG_CACHE_HOME/iceberry/sprites/sizes-540x960.txt"
[ -s "$recorded" ] || { echo "record-sizes.sh: the game remembered no sizes" >&2; exit 1; }
# Every size as drawn this time (the age column counts runs since a size was last drawn).
awk '{ print $1, $2, $3, 0 }' "$recorded" | sort -u >"$shipped"
echo "$shipped: $(wc -l <"$shipped") sizes of $(cut -d' ' -f1 "$shipped" | sort -u | wc -l) sprites"
