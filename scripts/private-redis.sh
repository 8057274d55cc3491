# A Redis of the caller's own, for scripts/score-server.sh and the score server's benchmarks: source it,
# then `start_private_redis PORT FOLDER || exit 1`. Redis listens on 127.0.0.1:PORT and keeps its
# append-only file (synced every second) and its log in FOLDER; $redis_pid is its process, for the
# caller to stop (SIGTERM: Redis writes its file out and stops). Returns once Redis answers, or prints
# one line saying why not and returns 1.
start_private_redis() {
  local port="$1" folder="$2"
  redis-server --port "$port" --bind 127.0.0.1 --dir "$folder" --appendonly yes --appendfsync everysec \
    --save "" --logfile "$folder/redis.log" --daemonize no &
  redis_pid=$!
  for _ in $(seq 200); do
    if redis-cli -p "$port" ping >/dev/null 2>&1; then return 0; fi
    if ! kill -0 "$redis_pid" 2>/dev/null; then
      echo "redis-server on port $port did not start; see $folder/redis.log" >&2
      return 1
    fi
    sleep 0.05
  done
  echo "redis-server on port $port does not answer after 10 seconds; see $folder/redis.log" >&2
  return 1
}
