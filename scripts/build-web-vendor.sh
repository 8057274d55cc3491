#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2 and its image, font and sound libraries, FreeType,
# HarfBuzz, SQLite) with emscripten from the source archives of a vendor folder, into PREFIX:
#
#   scripts/build-web-vendor.sh VENDOR_DIR PREFIX
#
# Every archive is checked against the folder's SHA256SUMS before it is unpacked. PREFIX is written
# whole or not at all (the file PREFIX/complete marks it done), so a build stopped half-way is done again.
# The web configure (cmake/Web.cmake) runs this once per set of archives and toolchain.
set -euo pipefail
vendor="${1:?usage: build-web-vendor.sh VENDOR_DIR PREFIX}"
prefix="${2:?usage: build-web-vendor.sh VENDOR_DIR PREFIX}"
jobs="${ICEBERRY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's own scripts need acorn from here

archives=(SDL2-2.26.5 SDL2_image-2.6.3 SDL2_ttf-2.20.2 SDL2_mixer-2.6.3 freetype-2.13.2 harfbuzz-8.3.0
  sqlite-amalgamation-3.53.2)
for a in "${archives[@]}"; do
  if ! grep -q " $a.tar.xz\$" "$vendor/SHA256SUMS"; then
    echo "build-web-vendor: $vendor/SHA256SUMS does not list $a.tar.xz" >&2
    exit 1
  fi
done
(cd "$vendor" && sha256sum --check --quiet --strict SHA256SUMS) || {
  echo "build-web-vendor: an archive in $vendor does not match its hash in SHA256SUMS" >&2
  exit 1
}

work="$(mktemp -d "${TMPDIR:-/tmp}/iceberry-web-vendor.XXXXXX")"
trap 'rm -rf "$work"' EXIT
stage="$prefix"  # installed in place: the libraries' CMake files name it
rm -rf "$stage"
mkdir -p "$stage"
for a in "${archives[@]}"; do tar -xf "$vendor/$a.tar.xz" -C "$work"; done

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Small code for the libraries (the game's own code is built for speed); no threads, static only.
common=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel
  -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_INSTALL_LIBDIR=lib)
if command -v ccache >/dev/null; then
  common+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

build() {  # build NAME cmake-options...
  local name="$1"
  shift
  echo "build-web-vendor: $name"
  cmake -S "$work/$name" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || {
    tail -n 40 "$work/$name.log" >&2
    echo "build-web-vendor: $name failed to build (log above)" >&2
    exit 1
  }
}

build freetype-2.13.2 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build harfbuzz-8.3.0 -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
build SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
# SVG only (built in), and PNG for the screenshots.
build SDL2_image-2.6.3 -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF
# WAV, and Ogg Vorbis through the built-in decoder.
build SDL2_mixer-2.6.3 -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
build SDL2_ttf-2.20.2 -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON

echo "build-web-vendor: sqlite"
sqlite="$work/sqlite-amalgamation-3.53.2"
# One connection on one thread; no extensions loaded from files; the browser's file system has no shared
# memory for a write-ahead log, so the journal is the classic one (the WAL pragma then keeps it).
emcc -Os -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_OMIT_WAL
emar rcs "$stage/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/sqlite3.h" "$sqlite/sqlite3ext.h" "$stage/include/"

# nlohmann-json is header-only: Debian's copy, beside the others (emscripten cannot include /usr/include).
cp -r /usr/include/nlohmann "$stage/include/"

touch "$prefix/complete"
echo "build-web-vendor: done, in $prefix"
