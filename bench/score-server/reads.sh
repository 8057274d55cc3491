#!/usr/bin/env bash
# Reads of the boards under load: wrk against one iceberry-server process on loopback, half of the
# requests the top 100 of the all-time board, half the 11 places around a random player on it. The board
# holds PLAYERS players (default 100,000). Prints wrk's summary with its latency distribution (p99 among
# it) and the server's own answer-time histogram.
#
#   bench/score-server/reads.sh [--players N] [--seconds S] [--connections C] [--wrk-threads T] [--threads K]
#
# K: the server's threads (default 2). The target: 20,000 requests a second or more, p99 at most 5 ms.
source "$(dirname "$0")/common.sh"
players=100000
seconds=10
connections=64
wrk_threads=2
threads=2
while [ $# -gt 0 ]; do
  case "$1" in
    --players) players="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --connections) connections="$2"; shift 2 ;;
    --wrk-threads) wrk_threads="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
start_redis
start_server --threads "$threads" --replay-workers 1
# The players, with ids of the server's form (24 hexadecimal digits) and composite scores as it writes them.
redis EVAL "for i = 1, tonumber(ARGV[1]) do
  redis.call('ZADD', KEYS[1], (i * 7919 % 1000003) * 4194304 + 4194303 - i % 4194304, string.format('%024x', i))
end return redis.call('ZCARD', KEYS[1])" 1 "{bd:all}" "$players" >/dev/null
echo "board {bd:all}: $(redis ZCARD '{bd:all}') players"
cat >"$work/reads.lua" <<LUA
local players = $players
local n = 0
request = function()
  n = n + 1
  if n % 2 == 0 then
    return wrk.format("GET", "/v1/boards/all/top?n=100")
  end
  return wrk.format("GET", string.format("/v1/boards/all/around/%024x?n=11", math.random(1, players)))
end
LUA
curl -fs "http://127.0.0.1:$server_port/v1/boards/all/top?n=3"; echo
wrk --latency -t"$wrk_threads" -c"$connections" -d"${seconds}s" -s "$work/reads.lua" "http://127.0.0.1:$server_port"
curl -fs "http://127.0.0.1:$server_port/metrics" | grep -E '^iceberry_http_request_seconds_(count|sum)|^iceberry_http_requests_total' || true
