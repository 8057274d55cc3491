/*
 * Carries one round through a chain of asynchronous steps, from Start by way of CheckPlayer,
 * Replay, Judge and Commit to WriteBoards, with the parsed round and the player kept in the object
 * between them. Each callback captures self, which keeps the object alive until it has run, so the
 * object must be owned by a shared_ptr before Start. A path ends by responding once, mostly
 * through Refuse or Finish. Control goes back to CheckPlayer when the store says that the player's
 * last round has moved on meanwhile.
 */
#include "server/api/RoundSubmission.h"

#include <boost/asio/post.hpp>
#include <nlohmann/json.hpp>

#include "scores/RoundLimits.h"
#include "scores/RoundRecordJson.h"
#include "server/api/RateLimit.h"
#include "server/http/Shard.h"
#include "server/store/BoardPeriod.h"
#include "server/store/PlayerSecrets.h"
#include "server/store/TakenRound.h"

using nlohmann::json;

namespace server {
namespace {

constexpr int MaxAttempts = 3;  // another round of the player taken while this one played: again

// The replace handler writes U+FFFD for bytes that are not valid UTF-8, where the default dump
// would throw.
std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

RoundSubmission::RoundSubmission(Shard& s, const ApiSettings& st, ReplayPool& p, Metrics& m, Request r,
                                 std::function<void(Answer)> answer)
    : shard(s), settings(st), pool(p), metrics(m), request(std::move(r)), respond(std::move(answer)) {}

// The reason is counted apart from the outcome, which is "refused" for a server error too. A 503
// goes out through Answer::Later with 30 seconds, since the same round may pass when it is sent
// again.
void RoundSubmission::Refuse(int status, const std::string& reason, const std::string& detail) {
    metrics.Refusal(reason);
    Finish(status == 503 ? Answer::Later(status, reason, detail, 30)
                         : Answer::Refusal(status, reason, detail, status >= 500 ? "error" : "refused"),
           "refused");
}

void RoundSubmission::Finish(Answer answer, const char* outcome) {
    metrics.Round(outcome);
    respond(std::move(answer));
}

void RoundSubmission::Start() {
    const json doc = json::parse(request.body, nullptr, false);
    if (!doc.is_object()) return Refuse(400, "malformed", "the body is not a JSON object");
    // A field that is missing or is not a string reads as empty, so the format checks below are
    // left to judge it.
    auto text = [&](const char* name) {
        auto it = doc.find(name);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    player = text("player");
    secret = text("secret");
    if (!PlayerSecrets::IsId(player)) return Refuse(400, "malformed", "\"player\" must be a player id");
    if (!PlayerSecrets::IsSecret(secret))
        return Refuse(400, "malformed", "\"secret\" must be the player's secret");
    auto it = doc.find("round");
    if (it == doc.end()) return Refuse(400, "malformed", "missing \"round\"");
    // The log's size is tested before the round is read, so that too long a log gets its own
    // reason and not "malformed". A log of exactly MaxLogBytes goes on, and a "round" that is no
    // object is left to Read.
    if (it->is_object()) {
        auto log = it->find("log");
        if (log != it->end() && log->is_string() &&
            log->get_ref<const std::string&>().size() > RoundLimits::MaxLogBytes)
            return Refuse(
                422, "log_too_large",
                "the input log is larger than " + std::to_string(RoundLimits::MaxLogBytes) + " bytes");
    }
    std::string error;
    if (!RoundRecordJson::Read(*it, round, error)) return Refuse(400, "malformed", "round: " + error);
    auto self = shared_from_this();
    RateLimit::Check(shard, "{ip:" + request.address + "}:rounds", settings.rateWindow,
                     settings.roundsPerAddress, settings.now(), [self](std::optional<Answer> refused) {
                         if (refused) {
                             self->metrics.Refusal("rate_limited");
                             // The answer is passed on as it came, because Refuse would build a
                             // new one and lose the seconds left in the window.
                             return self->Finish(std::move(*refused), "refused");
                         }
                         self->CheckPlayer();
                     });
}

// Runs again after each lost race in Commit, so it must read the player afresh: the last round and
// the coins may both have changed.
void RoundSubmission::CheckPlayer() {
    auto self = shared_from_this();
    shard.store.GetPlayer(player, [self](std::string error, std::optional<ScoreStore::Player> found) {
        if (!error.empty()) return self->Refuse(503, "store_unavailable", error);
        if (!found) return self->Refuse(401, "unknown_player", "no player " + self->player);
        // The secret is checked before anything about the player's rounds is told, so a stored
        // answer goes only to someone who knows it.
        if (!PlayerSecrets::Matches(self->secret, found->salt, found->hash, self->settings.secretKey))
            return self->Refuse(401, "wrong_secret", "the secret is not the player's");
        // Rounds are told apart by number alone. With lastRound 7, a round 7 is answered from the
        // stored answer, whatever score the new request claims, and a round 5 gets a bare
        // "duplicate" without ranks, as only the last answer is kept.
        if (self->round.round <= found->lastRound) {
            if (self->round.round == found->lastRound)
                if (auto taken = TakenRound::Read(found->lastAnswer))
                    return self->WriteBoards(*taken, "duplicate");
            self->metrics.Round("duplicate");
            return self->respond(Answer::Json(
                200, Dump(json{{"status", "duplicate"},
                               {"round", self->round.round},
                               {"detail", "the player's round " + std::to_string(found->lastRound) +
                                              " came later; this one was taken before it"}})));
        }
        if (self->attempts > 0) return self->Replay(*found);  // the rate was counted the first time
        // Counted after the duplicate test, so sending a taken round again does not use up the
        // player's rate. The player is copied into the callback because found belongs to this one
        // and may be gone when the count arrives.
        RateLimit::Check(self->shard, ScoreStore::PlayerKey(self->player) + ":rate",
                         self->settings.rateWindow, self->settings.roundsPerPlayer, self->settings.now(),
                         [self, player = *found](std::optional<Answer> refused) {
                             if (refused) {
                                 self->metrics.Refusal("rate_limited");
                                 return self->Finish(std::move(*refused), "refused");
                             }
                             self->Replay(player);
                         });
    });
}

void RoundSubmission::Replay(const ScoreStore::Player& p) {
    if (round.version != settings.version)
        return Refuse(422, "wrong_version",
                      "this server plays rounds of version " + settings.version + ", not " + round.version);
    // What the player may have had: the server's account plus the advertisements since the player began.
    const std::int64_t since = std::max<std::int64_t>(0, settings.now() - p.created);
    // The 1 grants one advertisement from the start. A player with 120 coins made 1500 s ago may
    // have had 120 + 50 * (1 + 2) = 270.
    const std::int64_t allowed = p.coins + AdvertisementCoins * (1 + since / AdvertisementSeconds);
    // With 270 allowed, a round that began with 200 coins is played with 200, and one that claims
    // 300 is played with 270. An allowance below 0 becomes 0; the clamp needs round.coins to be 0
    // or more.
    const int coinsUsed = static_cast<int>(
        std::clamp<std::int64_t>(std::min<std::int64_t>(round.coins, allowed), 0, round.coins));
    auto self = shared_from_this();
    pool.Submit(round, coinsUsed, [self, p, coinsUsed](ReplayPool::Result result) {
        // The result is posted to the shard's io context, so Judge and the store calls after it
        // run there and not wherever the pool calls back. The player is captured by value, since p
        // is only a reference to the caller's copy.
        boost::asio::post(self->shard.io, [self, p, coinsUsed, result = std::move(result)]() mutable {
            self->Judge(p, coinsUsed, std::move(result));
        });
    });
}

// Turns the worker's result into a refusal or a Commit. Busy is left out of the replay metrics
// because no replay took place, while a failed one is counted with its time.
void RoundSubmission::Judge(const ScoreStore::Player& p, int coinsUsed, ReplayPool::Result result) {
    using Verdict = ReplayOutcome::Verdict;
    if (result.kind == ReplayPool::Result::Kind::Busy)
        return Refuse(503, "busy", result.why + "; try again later");
    if (result.kind == ReplayPool::Result::Kind::Failed) {
        metrics.Replay("failed", result.seconds);
        return Refuse(422, "replay_failed", result.why);
    }
    const ReplayOutcome& out = result.outcome;
    metrics.Replay(RoundReplay::VerdictName(out.verdict), result.seconds);
    // True when the replay was given less than the round claims. A different course of play may
    // then come from the missing coins, so the cases below break to the "coins" refusal instead of
    // calling it a score mismatch.
    const bool fewerCoins = coinsUsed < round.coins;
    switch (out.verdict) {
        case Verdict::BadLog:
            // The reason hangs on the words "actions for" in the replay's detail, so rewording
            // that message would turn "log_too_large" into "malformed".
            return Refuse(422,
                          out.detail.find("actions for") != std::string::npos ? "log_too_large" : "malformed",
                          out.detail);
        case Verdict::NotStarted:
        case Verdict::Left:
            return Refuse(422, "malformed", out.detail);
        case Verdict::EndedEarly:
        case Verdict::DidNotEnd:
            if (fewerCoins) break;
            return Refuse(422, "score_mismatch", "played again, " + out.detail);
        case Verdict::Played:
            // An equal score is enough even when fewer coins were given: the shortage made no
            // difference to the result.
            if (out.score == round.score) return Commit(p, out, coinsUsed);
            if (fewerCoins) break;
            return Refuse(422, "score_mismatch",
                          "played again, the round scores " + std::to_string(out.score) + ", not " +
                              std::to_string(round.score));
    }
    Refuse(422, "coins",
           "the round spends more rainbow coins than the " + std::to_string(coinsUsed) +
               " this player can have had");
}

// p must be the player the replay was judged against: its lastRound goes to the store along with
// the new round, and a Moved reply means that it no longer holds.
void RoundSubmission::Commit(const ScoreStore::Player& p, const ReplayOutcome& out, int coinsUsed) {
    // The time is the server's at this moment, and it picks the day and week boards, also when the
    // round is sent again later. Spent coins follow from the balance: begun with 100, caught 20,
    // ended with 70 makes 100 + 20 - 70 = 50.
    const TakenRound taken{round.round, out.score, settings.now(), out.coinsCaught,
                           coinsUsed + out.coinsCaught - out.coinsAtEnd};
    auto self = shared_from_this();
    // The account gets the difference and not a new total: in the same example 70 - 100 = -30.
    shard.store.CommitRound(
        player, round.round, p.lastRound, out.coinsAtEnd - coinsUsed, taken.Keep(),
        [self, taken](std::string error, ScoreStore::Commit commit, std::string kept) {
            if (!error.empty()) return self->Refuse(503, "store_unavailable", error);
            switch (commit) {
                case ScoreStore::Commit::Stored:
                    return self->WriteBoards(taken, "accepted");
                case ScoreStore::Commit::Duplicate:
                    // The round was stored already, so its kept answer is used and not this
                    // replay's. If that cannot be read, the break leads to the 503 at the end.
                    if (auto before = TakenRound::Read(kept)) return self->WriteBoards(*before, "duplicate");
                    break;
                case ScoreStore::Commit::Moved:
                    // The whole check is repeated because the allowance rested on the old account,
                    // and the round may by now be a duplicate. With MaxAttempts at 3, the first
                    // two moves go round again and the third is answered 503.
                    if (++self->attempts < MaxAttempts) return self->CheckPlayer();
                    return self->Refuse(503, "busy", "the player's rounds came too fast; try again");
                case ScoreStore::Commit::Gone:
                    return self->Refuse(401, "unknown_player", "no player " + self->player);
            }
            self->Refuse(503, "busy", "try again");
        });
}

// The round's score on the day, week and all-time boards it was taken in (again, for a duplicate: ZADD
// GT takes the same score twice as once), then the answer with the ranks:
// {"status", "round", "score", "at", "day", "week", "coinsCaught", "coinsSpent", "boards": {"today":
// {"period", "rank", "players", "best"}, "week": {...}, "all": {...}}}.
void RoundSubmission::WriteBoards(const TakenRound& taken, const char* status) {
    // Shared by the three board callbacks. left is counted down without a lock, so the callbacks
    // must not run at the same time.
    struct Tally {
        json boards = json::object();
        int left = 3;
        std::string error;
    };
    auto tally = std::make_shared<Tally>();
    auto self = shared_from_this();
    const std::string kindName = status;
    const BoardPeriod periods[] = {BoardPeriod::Day(taken.at), BoardPeriod::Week(taken.at),
                                   BoardPeriod::AllTime()};
    const char* names[] = {"today", "week", "all"};
    for (int i = 0; i < 3; ++i) {
        const BoardPeriod& period = periods[i];
        // Stays 0 for the all-time board, the one that is given no end. The others run on from the
        // end of their period: with keepDays 30, a day board gets that end plus 30 * 86400
        // seconds.
        std::int64_t expireAt = 0;
        if (period.kind == BoardPeriod::Kind::Day)
            expireAt = period.end + std::int64_t{86400} * settings.keepDays;
        if (period.kind == BoardPeriod::Kind::Week)
            expireAt = period.end + std::int64_t{604800} * settings.keepWeeks;
        // The id is copied because the periods array is gone once this method returns; the name
        // may stay a pointer, as it points to a string literal.
        shard.store.AddToBoard(period.Key(), player, period.Composite(taken.score, taken.at), expireAt,
                               [self, tally, taken, kindName, id = period.id, name = names[i]](
                                   std::string error, ScoreStore::Place place) {
                                   if (!error.empty())
                                       tally->error = error;
                                   else
                                       tally->boards[name] = {{"period", id},
                                                              {"rank", place.rank + 1},
                                                              {"players", place.total},
                                                              {"best", BoardPeriod::ScoreOf(place.best)}};
                                   // Only the last callback to arrive answers, so an error waits
                                   // for the other boards and respond is called once. The round is
                                   // stored by then; sending it again takes the duplicate path,
                                   // which writes all three boards anew.
                                   if (--tally->left > 0) return;
                                   if (!tally->error.empty())
                                       return self->Refuse(503, "store_unavailable", tally->error);
                                   const json answer{{"status", kindName},
                                                     {"round", taken.round},
                                                     {"score", taken.score},
                                                     {"at", taken.at},
                                                     {"day", BoardPeriod::Day(taken.at).id},
                                                     {"week", BoardPeriod::Week(taken.at).id},
                                                     {"coinsCaught", taken.caught},
                                                     {"coinsSpent", taken.spent},
                                                     {"boards", tally->boards}};
                                   self->Finish(Answer::Json(200, Dump(answer)),
                                                kindName == "accepted" ? "accepted" : "duplicate");
                               });
    }
}

}  // namespace server
