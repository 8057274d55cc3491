#!/usr/bin/env bash
# Memory per player, measured by Redis itself: a board of PLAYERS players (default 1,000,000) as the
# server writes it (ids of 24 hexadecimal digits, composite scores), and the players' own records (salt,
# hash, creation time, last round, coins, the last round's answer) for a sample of them. MEMORY USAGE of
# the board and of each sampled record, and used_memory before and after; then what that makes per
# million players and for a hundred million.
#
#   bench/score-server/memory.sh [--players N] [--records N]
source "$(dirname "$0")/common.sh"
players=1000000
records=100000
while [ $# -gt 0 ]; do
  case "$1" in
    --players) players="$2"; shift 2 ;;
    --records) records="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
start_redis
used() { redis INFO memory | sed -n 's/^used_memory:\([0-9]*\).*/\1/p'; }
before="$(used)"
step=100000
for ((from = 1; from <= players; from += step)); do
  redis EVAL "for i = tonumber(ARGV[1]), math.min(tonumber(ARGV[1]) + tonumber(ARGV[2]) - 1, tonumber(ARGV[3])) do
    redis.call('ZADD', KEYS[1], (i * 7919 % 1000003) * 4194304 + 4194303 - i % 4194304, string.format('%024x', i))
  end return 0" 1 "{bd:all}" "$from" "$step" "$players" >/dev/null
done
after_board="$(used)"
board="$(redis MEMORY USAGE '{bd:all}' SAMPLES 0)"
# Player records in the server's shape (TakenRound's text in r); each in a key of its own slot, as on a
# Cluster.
answer='12 29260 1799001097 3 10'
for ((from = 1; from <= records; from += step)); do
  redis EVAL "for i = tonumber(ARGV[1]), math.min(tonumber(ARGV[1]) + tonumber(ARGV[2]) - 1, tonumber(ARGV[3])) do
    local key = string.format('{pl:%024x}', i)
    redis.call('HSET', key, 's', string.format('%032x', i), 'h', string.format('%064x', i), 'c', 1799001097,
               'l', 12, 'k', 57, 'r', ARGV[4])
  end return 0" 0 "$from" "$step" "$records" "$answer" >/dev/null
done
after_records="$(used)"
sample=0
for i in 1 17 4242 31337 99999; do
  [ "$i" -le "$records" ] || continue
  sample=$((sample + $(redis MEMORY USAGE "$(printf '{pl:%024x}' "$i")" SAMPLES 0)))
done
python3 - "$players" "$records" "$board" "$before" "$after_board" "$after_records" "$sample" <<'PY'
import sys
players, records, board, before, after_board, after_records, sample = map(int, sys.argv[1:])
per_entry = board / players
per_entry_used = (after_board - before) / players
per_record = (after_records - after_board) / records
print(f"board of {players:,} players: MEMORY USAGE {board:,} bytes = {per_entry:.1f} bytes a player "
      f"(used_memory grew {per_entry_used:.1f} a player)")
print(f"player records: {per_record:.1f} bytes each by used_memory "
      f"(MEMORY USAGE of a sample: {sample / 5:.1f})")
live = 3 * per_entry_used + per_record  # a player on today's, this week's and the all-time board, and the record
print(f"per million players (on three live boards, with their records): {live * 1e6 / 2**20:,.0f} MiB")
print(f"a hundred million: {live * 1e8 / 2**30:,.1f} GiB, of which one all-time board "
      f"{per_entry_used * 1e8 / 2**30:,.1f} GiB (one key: one slot, one node)")
PY
