#!/usr/bin/env bash
# Rounds sent under load: wrk posting a real round of over three minutes (the bot's, rich in coins, so it
# buys skills all round: 11,456 frames at the top grade), each time as a new round of one of PLAYERS
# players, to one iceberry-server with WORKERS replay workers. Every round is played again in full, so
# the rate is the replay's: about WORKERS / (one replay's time). Prints wrk's summary and the server's
# counts of rounds taken and of replays with their time.
#
#   bench/score-server/submissions.sh [--workers W] [--players P] [--seconds S] [--connections C]
source "$(dirname "$0")/common.sh"
workers=4
players=64
seconds=15
connections=16
while [ $# -gt 0 ]; do
  case "$1" in
    --workers) workers="$2"; shift 2 ;;
    --players) players="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --connections) connections="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
"$build/iceberry-bot-rounds" 22 12000 "$work" 540x960 100000 >"$work/rounds.txt"
round_file="$(head -1 "$work/rounds.txt" | cut -d' ' -f1)"
echo "the round: $(head -1 "$work/rounds.txt" | cut -d' ' -f2) frames, score $(head -1 "$work/rounds.txt" | cut -d' ' -f3)"
start_redis
start_server --replay-workers "$workers" --rounds-per-player 1000000 --rounds-per-address 100000000 \
  --players-per-address 100000 --replay-wait-limit 60000
# The players, each with coins enough for what the round buys.
echo "return {" >"$work/players.lua"
for _ in $(seq "$players"); do
  answer="$(curl -fs -XPOST "http://127.0.0.1:$server_port/v1/players" -d '{}')"
  id="$(sed -E 's/.*"player":"([0-9a-f]+)".*/\1/' <<<"$answer")"
  secret="$(sed -E 's/.*"secret":"([0-9a-f]+)".*/\1/' <<<"$answer")"
  redis HSET "{pl:$id}" k 1000000000 >/dev/null
  echo "{\"$id\", \"$secret\"}," >>"$work/players.lua"
done
echo "}" >>"$work/players.lua"
cat >"$work/rounds.lua" <<LUA
local players = dofile("$work/players.lua")
local file = io.open("$round_file", "rb")
local round = file:read("*a"):match('^{"round":(.*)}$')
file:close()
local counter = 0
local threads = {}
function setup(thread)
  table.insert(threads, thread)
  thread:set("first", #threads)
  thread:set("step", 2)
end
function init(args)
  counter = first
end
request = function()
  -- the threads take turns, so no (player, round) is sent twice and a player's rounds go in order
  counter = counter + step
  local p = players[(counter % #players) + 1]
  local n = math.floor(counter / #players) + 1
  local body = string.format('{"player":"%s","secret":"%s","round":%s}', p[1], p[2],
                             round:gsub('"round":%d+', '"round":' .. n, 1))
  return wrk.format("POST", "/v1/rounds", {["Content-Type"] = "application/json"}, body)
end
LUA
wrk --latency -t2 -c"$connections" -d"${seconds}s" --timeout 60s -s "$work/rounds.lua" "http://127.0.0.1:$server_port"
curl -fs "http://127.0.0.1:$server_port/metrics" |
  grep -E '^iceberry_rounds_total|^iceberry_round_refusals_total|^iceberry_replays_total|^iceberry_replay_seconds_(sum|count)' || true
