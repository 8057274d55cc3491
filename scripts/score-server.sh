#!/usr/bin/env bash
# One command for a score server on this machine: a Redis of its own (a private port and folder, the
# append-only file synced every second) and iceberry-server against it, until Ctrl+C (or SIGTERM), then
# both stop cleanly (Redis writes its file out). Play on it with: ./play --scores http://127.0.0.1:8080
#
#   scripts/score-server.sh [--listen HOST:PORT] [--redis-port N] [--folder DIR] [server options...]
#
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
while [ $# -gt 0 ]; do
  case "$1" in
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
mkdir -p "$folder"
chmod 700 "$folder"
if redis-cli -p "$redis_port" ping >/dev/null 2>&1; then
  echo "score-server: something already answers on port $redis_port; choose another with --redis-port" >&2
  exit 1
fi
redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$folder" --appendonly yes --appendfsync everysec \
  --save "" --logfile "$folder/redis.log" --daemonize no &
redis_pid=$!
stop_redis() {
  if kill -0 "$redis_pid" 2>/dev/null; then
    kill -TERM "$redis_pid"  # Redis syncs its append-only file and stops
    wait "$redis_pid" 2>/dev/null || true
  fi
}
trap stop_redis EXIT
for _ in $(seq 100); do
  if redis-cli -p "$redis_port" ping >/dev/null 2>&1; then break; fi
  if ! kill -0 "$redis_pid" 2>/dev/null; then
    echo "score-server: Redis did not start; see $folder/redis.log" >&2
    exit 1
  fi
  sleep 0.05
done
echo "score-server: Redis on 127.0.0.1:$redis_port, its files in $folder"
build/release/iceberry-server --listen "$listen" --redis "127.0.0.1:$redis_port" "${server_args[@]}" &
server_pid=$!
trap 'kill -TERM "$server_pid" 2>/dev/null || true' INT TERM
wait "$server_pid" || true
wait "$server_pid" 2>/dev/null || true
