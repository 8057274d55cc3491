#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb, on the first free display from 140) and stops the
# server afterwards: scripts/with-xvfb.sh COMMAND [ARGS...]. The command sees DISPLAY and ICEBERRY_XVFB=1.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "with-xvfb.sh: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 1; }
log="$(mktemp)"
display=140
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  cat "$log" >&2
  exit 1
fi
DISPLAY=":$display" ICEBERRY_XVFB=1 "$@"
