#!/usr/bin/env bash
# One command for a score server on this machine: a Redis of its own (a private port and folder, the
# append-only file synced every second) and iceberry-server against it, until Ctrl+C (or SIGTERM), then
# both stop cleanly (Redis writes its file out). Play on it with: ./play --scores http://127.0.0.1:8080
#
#   scripts/score-server.sh [--web] [--listen HOST:PORT] [--redis-port N] [--folder DIR] [server options...]
#
# --web builds the browser build when it is missing or old and serves it too (--web-root build/web): the
# game in a browser at http://127.0.0.1:8080/ plays on this server's leaderboard.
# Defaults: --listen 127.0.0.1:8080, --redis-port 6390, the folder ~/.local/share/ferrow/iceberry-server
# (under $XDG_DATA_HOME when that is set). Other options go to iceberry-server (--web-root DIR,
# --threads N, ...; iceberry-server --help lists them). For a real deployment run iceberry-server
# yourself with --redis HOST:PORT or --redis-cluster HOST:PORT,HOST:PORT,... (README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
listen="127.0.0.1:8080"
redis_port=6390
folder="${XDG_DATA_HOME:-$HOME/.local/share}/ferrow/iceberry-server"
server_args=()
web=0
while [ $# -gt 0 ]; do
  case "$1" in
    --web) web=1; shift ;;
    --listen) listen="$2"; shift 2 ;;
    --redis-port) redis_port="$2"; shift 2 ;;
    --folder) folder="$2"; shift 2 ;;
    *) server_args+=("$1"); shift ;;
  esac
done
if ! [[ "$redis_port" =~ ^[0-9]+$ ]] || [ "$redis_port" -lt 1 ] || [ "$redis_port" -gt 65535 ]; then
  echo "score-server: --redis-port must be a port number, got '$redis_port'" >&2
  exit 2
fi
scripts/install-deps.sh
if [ ! -x build/release/iceberry-server ]; then scripts/build.sh release; fi
if [ "$web" = 1 ]; then
  vendor="$(scripts/web-vendor-dir.sh)"
  if [ -z "$vendor" ]; then
    echo "score-server: --web needs the browser build's library sources (README.md, \"The browser build\")" >&2
    exit 1
  fi
  ICEBERRY_VENDOR_DIR="$vendor" scripts/build.sh web
  server_args+=(--web-root build/web)
fi
mkdir -p "$folder"
chmod 700 "$folder"
if redis-cli -p "$redis_port" ping >/dev/null 2>&1; then
  echo "score-server: something already answers on port $redis_port; choose another with --redis-port" >&2
  exit 1
fi
redis_pid=""
stop_redis() {
  if [ -n "$redis_pid" ] && kill -0 "$redis_pid" 2>/dev/null; then
    kill -TERM "$redis_pid"  # Redis syncs its append-only file and stops
    wait "$redis_pid" 2>/dev/null || true
  fi
}
trap stop_redis EXIT
source scripts/private-redis.sh
start_private_redis "$redis_port" "$folder" || exit 1
echo "score-server: Redis on 127.0.0.1:$redis_port, its files in $folder"
if [ "$web" = 1 ]; then echo "score-server: the game in a browser: http://$listen/"; fi
build/release/iceberry-server --listen "$listen" --redis "127.0.0.1:$redis_port" "${server_args[@]}" &
server_pid=$!
stopping=0
trap 'stopping=1; kill -TERM "$server_pid" 2>/dev/null || true' INT TERM
# The script ends as the server did: a bad option, a port in use or a crash is a failure; stopped by
# Ctrl+C or SIGTERM it is not.
status=0
wait "$server_pid" || status=$?
if [ "$stopping" = 1 ]; then
  # The signal cut the wait short: the server's own status comes once it has stopped.
  while kill -0 "$server_pid" 2>/dev/null; do
    status=0
    wait "$server_pid" || status=$?
  done
  case "$status" in 130 | 143) status=0 ;; esac  # ended by the SIGINT or SIGTERM itself
fi
exit "$status"
