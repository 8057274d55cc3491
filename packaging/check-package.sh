#!/usr/bin/env bash
# Packs the game as a Debian package, unpacks it into a staging folder and plays a round from there:
# the package must carry everything the game reads and declare what it needs from the system.
#   check-package.sh CPackConfig.cmake VERSION APP_ID
# Writes only under a temporary folder (ICEBERRY_TEST_TMP when set).
set -euo pipefail
config="$1"
version="$2"
id="$3"
base="${ICEBERRY_TEST_TMP:-${TMPDIR:-/tmp}}"
mkdir -p "$base"
work="$(mktemp -d "$base/package-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}

if ! cpack --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack failed"
fi
debs=("$work"/out/iceberry_"$version"_*.deb)
[ -f "${debs[0]}" ] || fail "no iceberry_${version}_*.deb in $(ls "$work/out")"
deb="${debs[0]}"

depends="$(dpkg-deb -f "$deb" Depends)"
for need in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libsqlite3-0 \
  fonts-nanum; do
  grep -qE "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends has no $need: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/games/iceberry usr/share/iceberry/language.csv usr/share/iceberry/sprites/penguin_run0.svg \
  usr/share/iceberry/sounds/coin.wav usr/share/iceberry/sounds/bgm_normal.ogg usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/man/man6/iceberry.6.gz \
  usr/share/doc/iceberry/changelog.gz usr/share/doc/iceberry/copyright \
  usr/share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$root/$f" ] || fail "the package has no /$f"
done
if find "$root" -name '*.md' | grep -q .; then fail "the package carries notes: $(find "$root" -name '*.md')"; fi

# The changelog's newest entry is this version's.
top="$(gzip -dc "$root/usr/share/doc/iceberry/changelog.gz" | head -n 1)"
[[ "$top" == "iceberry ($version) "* ]] || fail "the changelog begins with '$top', not version $version"

# Debian's own checker: no error and no warning.
if command -v lintian >/dev/null 2>&1; then
  if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian finds fault with the package"
  fi
else
  fail "lintian is not installed (scripts/install-deps.sh installs it)"
fi

game="$root/usr/games/iceberry"
got="$("$game" --version)"
[ "$got" = "iceberry $version" ] || fail "--version printed '$got'"

# A round with real pixels (sprites and text drawn from the package's files), told nothing about where
# its assets are.
if ! env -u ICEBERRY_ASSETS "$game" --headless --scene board --frames 240 --fixed-dt 0.0166667 --seed 3 \
  --data-dir "$work/data" --screenshot "$work/round.png" 2>"$work/run.log"; then
  cat "$work/run.log" >&2
  fail "the unpacked game did not play its round"
fi
grep -qF "Assets in $root/usr/share/iceberry" "$work/run.log" || fail "assets not taken from the package: $(cat "$work/run.log")"
if grep -E '^\[(error|warning)\]' "$work/run.log"; then fail "the round logged problems"; fi
[ -s "$work/round.png" ] || fail "no screenshot of the round"
echo "check-package: $(basename "$deb") unpacks and plays; Depends: $depends"
