#!/usr/bin/env bash
# Builds the web build when it is missing or old, and serves it on 127.0.0.1 (port 8000, or the first
# argument), printing the address to open: scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh web
exec python3 scripts/web-server.py --port "${1:-${ICEBERRY_WEB_PORT:-8000}}"
