# Shared by the score server's benchmarks: a Redis and an iceberry-server of the benchmark's own on free
# loopback ports in a temporary folder, both stopped when the benchmark ends. Source it; then
#   start_redis; start_server [server options...]; ... ; (cleanup runs on exit)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/scripts/private-redis.sh"
build="${BUILD:-$root/build/release}"
work="$(mktemp -d)"
redis_pid=""
server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid"
    if ! wait "$server_pid"; then
      echo "iceberry-server did not stop cleanly:" >&2
      tail -n 150 "$work/server.log" >&2
    fi
  fi
  if [ -n "$redis_pid" ] && kill -0 "$redis_pid" 2>/dev/null; then kill -TERM "$redis_pid"; wait "$redis_pid" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}
start_redis() {
  redis_port="$(free_port)"
  start_private_redis "$redis_port" "$work" || exit 1
}
start_server() {
  server_port="$(free_port)"
  "$build/iceberry-server" --listen "127.0.0.1:$server_port" --redis "127.0.0.1:$redis_port" "$@" \
    >"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 200); do curl -fs "http://127.0.0.1:$server_port/health" >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "iceberry-server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
}
redis() { redis-cli -p "$redis_port" "$@"; }
