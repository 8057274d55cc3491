/*
 * Turns each operation on players, counters and boards into one Redis command: a Lua script,
 * except for the plain read of a player. Script sends the key and its arguments through the
 * router, and the reply reaches a lambda that checks its shape before it reads an element. A reply
 * of the wrong shape becomes an error text with filler values, while refusals such as a taken id
 * or a stale round are ordinary results with an empty error. Nothing is cached between calls, so
 * whatever must be consistent is decided inside the scripts.
 */
#include "server/store/ScoreStore.h"

#include <cstdlib>

namespace server {
namespace {

// The EXISTS test and the HSET run as one script, so two calls for the same id cannot both get 1.
// The last round starts at 0, so the first commit needs a round of at least 1 and an expected last
// of 0.
const char* const CreateScript = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return 0 end
redis.call('HSET', KEYS[1], 's', ARGV[1], 'h', ARGV[2], 'c', ARGV[3], 'l', 0, 'k', ARGV[4])
return 1)";

// Only the increment that creates the key sets its expiry, so later calls do not push the window's
// end back. With a window of 60 the first call gets {1, 60}, and one 20 seconds later about {2,
// 40}.
const char* const CountScript = R"(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return {n, redis.call('TTL', KEYS[1])})";

// The duplicate test comes before the moved test, so a repeated round gets its stored answer
// although the last round has since changed. With 5 stored, round 5 is a duplicate whatever the
// caller expected, round 6 expecting 5 is stored, and round 7 expecting 4 is moved.
const char* const CommitScript = R"(
local last = redis.call('HGET', KEYS[1], 'l')
if not last then return {'gone'} end
last = tonumber(last)
local round = tonumber(ARGV[1])
if round <= last then return {'duplicate', redis.call('HGET', KEYS[1], 'r') or ''} end
if last ~= tonumber(ARGV[2]) then return {'moved'} end
redis.call('HSET', KEYS[1], 'l', ARGV[1], 'r', ARGV[4])
redis.call('HINCRBY', KEYS[1], 'k', ARGV[3])
return {'stored'})";

// GT still adds a member that is new, so the rank and score read afterwards exist. The score is
// returned as Redis's text, because a Lua number in a reply would lose its fraction.
const char* const AddScript = R"(
redis.call('ZADD', KEYS[1], 'GT', ARGV[2], ARGV[1])
if tonumber(ARGV[3]) > 0 then redis.call('EXPIREAT', KEYS[1], ARGV[3]) end
return {redis.call('ZREVRANK', KEYS[1], ARGV[1]), redis.call('ZSCORE', KEYS[1], ARGV[1]), redis.call('ZCARD', KEYS[1])})";

// ZRANGE includes its end, hence the minus one: a count of 10 reads ranks 0 to 9. The count must
// be at least 1, since 0 would give -1, which Redis takes as the last member.
const char* const TopScript = R"(
return {redis.call('ZCARD', KEYS[1]), redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'REV', 'WITHSCORES')})";

// Centres n entries on the player, then shifts them to stay on the board. With n = 5 and 100
// players, rank 50 gives 48 to 52, and rank 98 starts at 96, overruns and moves back to 95. The
// clamp to 0 must come last, as a board smaller than n makes total - n negative.
const char* const AroundScript = R"(
local total = redis.call('ZCARD', KEYS[1])
local rank = redis.call('ZREVRANK', KEYS[1], ARGV[1])
if not rank then return {total} end
local n = tonumber(ARGV[2])
local first = rank - math.floor((n - 1) / 2)
if first + n > total then first = total - n end
if first < 0 then first = 0 end
return {total, rank, first, redis.call('ZRANGE', KEYS[1], first, first + n - 1, 'REV', 'WITHSCORES')})";

std::string Whole(std::int64_t n) {
    return std::to_string(n);
}

// A composite score as Redis takes it: an exact whole number.
std::string Score(double composite) {
    // The cast comes first because to_string of the double itself would add six decimals, as in
    // 1500.000000.
    return std::to_string(static_cast<std::int64_t>(composite));
}

// Called once a shape test has failed. A reply that is no error still needs a text, since an empty
// one would read as success.
std::string Unexpected(const RedisReply& r) {
    return r.isError() ? r.text : "redis: an answer of an unexpected shape";
}

// `atLeast` must cover the highest index the caller reads without a further size check.
bool IsArray(const RedisReply& r, size_t atLeast) {
    return r.type == RedisReply::Type::Array && r.elements.size() >= atLeast;
}

// ZRANGE ... WITHSCORES: member, score, member, score...
void ReadEntries(const RedisReply& list, std::int64_t firstRank, std::vector<ScoreStore::Entry>& out) {
    // Each pair makes one entry: with firstRank 10, elements 6 and 7 become rank 13. The i + 1
    // bound leaves out a member that has no score after it.
    for (size_t i = 0; i + 1 < list.elements.size(); i += 2) {
        ScoreStore::Entry e;
        e.rank = firstRank + static_cast<std::int64_t>(i / 2);
        e.player = list.elements[i].text;
        e.composite = std::strtod(list.elements[i + 1].text.c_str(), nullptr);
        out.push_back(std::move(e));
    }
}

}  // namespace

// The "1" tells EVAL that one key follows: `key` becomes KEYS[1] and `args` become ARGV[1]
// onwards, so a caller's order must match its script.
void ScoreStore::Script(const std::string& key, const char* script, std::vector<std::string> args,
                        std::function<void(const RedisReply&)> done) {
    std::vector<std::string> command{"EVAL", script, "1", key};
    for (std::string& a : args) command.push_back(std::move(a));
    redis.Command(key, std::move(command), std::move(done));
}

void ScoreStore::CreatePlayer(const std::string& id, const Player& p,
                              std::function<void(std::string, bool)> done) {
    Script(PlayerKey(id), CreateScript, {p.salt, p.hash, Whole(p.created), Whole(p.coins)},
           [done = std::move(done)](const RedisReply& r) {
               if (r.type != RedisReply::Type::Integer) return done(Unexpected(r), false);
               done({}, r.integer == 1);
           });
}

void ScoreStore::GetPlayer(const std::string& id,
                           std::function<void(std::string, std::optional<Player>)> done) {
    const std::string key = PlayerKey(id);
    // The key is given twice, for the router to choose the node and as HMGET's own argument.
    redis.Command(key, {"HMGET", key, "s", "h", "c", "l", "k", "r"},
                  [done = std::move(done)](const RedisReply& r) {
                      if (!IsArray(r, 6)) return done(Unexpected(r), std::nullopt);
                      // HMGET answers a missing key with six nils, not an error, so absence shows
                      // only in the fields.
                      if (r.elements[0].isNil() || r.elements[1].isNil()) return done({}, std::nullopt);
                      Player p;
                      p.salt = r.elements[0].text;
                      p.hash = r.elements[1].text;
                      p.created = std::atoll(r.elements[2].text.c_str());
                      p.lastRound = std::atoll(r.elements[3].text.c_str());
                      p.coins = std::atoll(r.elements[4].text.c_str());
                      // CreateScript writes no r, so this field is nil until the first round is
                      // committed.
                      p.lastAnswer = r.elements[5].text;
                      done({}, std::move(p));
                  });
}

void ScoreStore::Count(const std::string& key, int windowSeconds,
                       std::function<void(std::string, std::int64_t, std::int64_t)> done) {
    Script(key, CountScript, {Whole(windowSeconds)}, [done = std::move(done)](const RedisReply& r) {
        if (!IsArray(r, 2)) return done(Unexpected(r), 0, 0);
        done({}, r.elements[0].integer, r.elements[1].integer);
    });
}

void ScoreStore::CommitRound(const std::string& id, std::int64_t round, std::int64_t expectedLast,
                             std::int64_t coinsDelta, const std::string& answer,
                             std::function<void(std::string, Commit, std::string)> done) {
    Script(PlayerKey(id), CommitScript, {Whole(round), Whole(expectedLast), Whole(coinsDelta), answer},
           [done = std::move(done)](const RedisReply& r) {
               // Gone is only a filler here, so callers must test the error before the Commit
               // value.
               if (!IsArray(r, 1)) return done(Unexpected(r), Commit::Gone, {});
               const std::string& status = r.elements[0].text;
               if (status == "stored") return done({}, Commit::Stored, {});
               if (status == "duplicate")
                   return done({}, Commit::Duplicate,
                               r.elements.size() > 1 ? r.elements[1].text : std::string());
               if (status == "moved") return done({}, Commit::Moved, {});
               done({}, Commit::Gone, {});
           });
}

void ScoreStore::AddToBoard(const std::string& board, const std::string& player, double composite,
                            std::int64_t expireAt, std::function<void(std::string, Place)> done) {
    Script(board, AddScript, {player, Score(composite), Whole(expireAt)},
           [done = std::move(done)](const RedisReply& r) {
               if (!IsArray(r, 3)) return done(Unexpected(r), {});
               Place place;
               place.rank = r.elements[0].integer;
               place.best = std::strtod(r.elements[1].text.c_str(), nullptr);
               place.total = r.elements[2].integer;
               done({}, place);
           });
}

void ScoreStore::Top(const std::string& board, int count, std::function<void(std::string, Page)> done) {
    Script(board, TopScript, {Whole(count)}, [done = std::move(done)](const RedisReply& r) {
        if (!IsArray(r, 2)) return done(Unexpected(r), {});
        Page page;
        page.total = r.elements[0].integer;
        ReadEntries(r.elements[1], 0, page.entries);
        done({}, std::move(page));
    });
}

void ScoreStore::Around(const std::string& board, const std::string& player, int count,
                        std::function<void(std::string, Page)> done) {
    Script(board, AroundScript, {player, Whole(count)}, [done = std::move(done)](const RedisReply& r) {
        if (!IsArray(r, 1)) return done(Unexpected(r), {});
        Page page;
        page.total = r.elements[0].integer;
        // A player who is not on the board gets a one-element reply: the total is kept, `at` stays
        // unset and the entries stay empty.
        if (r.elements.size() >= 4) {
            page.at = r.elements[1].integer;
            ReadEntries(r.elements[3], r.elements[2].integer, page.entries);
        }
        done({}, std::move(page));
    });
}

}  // namespace server
