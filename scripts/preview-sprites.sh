#!/usr/bin/env bash
# Renders every sprite through SDL_image's SVG reader (the one the game uses) and puts them on one
# labelled contact sheet: scripts/preview-sprites.sh [sheet.png] [background colour]
# Also rejects SVG features that reader does not draw (text, filters, masks, clips, patterns, <use>,
# <style>, external images) and gradients referenced before they are defined.
# With SPRITE_PNG_DIR set, the rendered PNGs (one per sprite, at the SVG's own size) are kept there.
set -euo pipefail
cd "$(dirname "$0")/.."
sheet="${1:-/tmp/iceberry-sprites.png}"
bg="${2:-#4a5fa8}"
sprites=assets/sprites
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for f in "$sprites"/*.svg; do
  if grep -qE '<(text|filter|mask|clipPath|pattern|use|style|image|foreignObject)[ >/]' "$f"; then
    echo "$f: uses an element the game's SVG reader does not draw" >&2
    status=1
  fi
  # every url(#id) must come after the element that defines id
  for id in $(grep -oE 'url\(#[A-Za-z0-9_-]+\)' "$f" | sed -E 's/url\(#(.*)\)/\1/' | sort -u); do
    def=$(grep -n "id=\"$id\"" "$f" | head -1 | cut -d: -f1)
    first=$(grep -n "url(#$id)" "$f" | head -1 | cut -d: -f1)
    if [ -z "$def" ] || [ "$def" -gt "$first" ]; then
      echo "$f: gradient '$id' is used before it is defined" >&2
      status=1
    fi
  done
done

cat >"$work/render.c" <<'EOF'
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
/* render.c in.svg out.png: rasterises at the SVG's own width and height */
int main(int argc, char **argv) {
  if (argc != 3) return 2;
  SDL_Surface *s = IMG_Load(argv[1]);
  if (!s) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
  int rc = IMG_SavePNG(s, argv[2]) == 0 ? 0 : 1;
  if (rc) fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(s);
  return rc;
}
EOF
cc -O1 "$work/render.c" -o "$work/render" $(sdl2-config --cflags --libs) -lSDL2_image

for f in "$sprites"/*.svg; do
  name="$(basename "$f" .svg)"
  "$work/render" "$f" "$work/$name.png" || status=1
done
if [ -n "${SPRITE_PNG_DIR:-}" ]; then
  mkdir -p "$SPRITE_PNG_DIR"
  cp "$work"/*.png "$SPRITE_PNG_DIR"/
fi

if command -v montage >/dev/null; then
  montage -label '%t' -pointsize 14 -fill white -background "$bg" -geometry 240x240+8+8 -tile 8x \
    "$work"/*.png "$sheet"
  echo "contact sheet: $sheet"
else
  echo "ImageMagick's montage is not installed; no contact sheet made" >&2
fi
exit $status
