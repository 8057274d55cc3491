#!/usr/bin/env bash
# Puts the page beside the web build's program and compresses every file for the transfer:
#   scripts/web-page.sh CHECKOUT BUILD_DIR VERSION
# The page's own files come from web/; the icons are drawn from assets/icon.svg. The page and the service
# worker get the build's name (its version and a hash of its files) and the files' sizes, so a new build
# is cached apart from the one before and replaces it whole.
set -euo pipefail
checkout="$1"
build="$2"
version="$3"
cd "$build"
mkdir -p icons
svg="$checkout/assets/icon.svg"
for size in 192 512; do
  [ icons/icon-$size.png -nt "$svg" ] || rsvg-convert -w $size -h $size "$svg" -o icons/icon-$size.png
done
# A maskable icon is cut to any shape by the system: the picture sits within its middle four fifths.
if [ ! icons/icon-maskable-512.png -nt "$svg" ]; then
  rsvg-convert -w 410 -h 410 "$svg" -o icons/.inner.png
  convert -size 512x512 xc:'#1d2c6b' icons/.inner.png -gravity center -composite icons/icon-maskable-512.png
  rm -f icons/.inner.png
fi
for f in "$checkout"/web/*; do cp "$f" .; done
program=(iceberry.js iceberry.wasm iceberry.data)
page=(index.html loader.js manifest.webmanifest icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
build_id="$version-$(cat "${program[@]}" "${page[@]}" sw.js | sha256sum | cut -c1-12)"
sizes="{$(for f in "${program[@]}"; do printf '"%s": %d, ' "$f" "$(stat -c %s "$f")"; done | sed 's/, $//')}"
sed -i "s/@BUILD_ID@/$build_id/g; s/@SIZES@/$sizes/g" sw.js index.html
echo "$build_id" > build-id.txt
# Each file on a core of its own: brotli's best setting takes seconds for the program.
printf '%s\n' "${program[@]}" "${page[@]}" sw.js |
  xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} sh -c 'gzip -9 -n -k -f "$1" && brotli -q 11 -k -f "$1"' _ {}
