#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ccache pkg-config clang-14 libclang-rt-14-dev llvm-14 clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libharfbuzz-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  redis-server libhiredis-dev libboost-dev libsodium-dev wrk
  fonts-nanum xvfb xauth xdotool imagemagick python3 time python3-pil python3-numpy
  libx11-dev desktop-file-utils appstream librsvg2-bin openbox x11-utils lintian
  emscripten python3-fonttools brotli chromium
  # OpenGL and OpenGL ES 2 on the processor (Mesa's llvmpipe), in a window (GLX) and without a display (EGL):
  # the accelerated renderers' tests and measurements on a machine without a GPU.
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libegl1 libgles2
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
