#pragma once
#include <functional>
#include <memory>
#include <string>

#include "scores/RoundRecord.h"
#include "server/api/ApiSettings.h"
#include "server/http/Answer.h"
#include "server/http/Metrics.h"
#include "server/http/Request.h"
#include "server/replay/ReplayPool.h"
#include "server/store/ScoreStore.h"
#include "server/store/TakenRound.h"

namespace server {

struct Shard;

// POST /v1/rounds, {"player": id, "secret": secret, "round": {...}}: one round on its way through the
// server. In order: the request read (400 malformed, 422 log_too_large), the address's rate (429), the
// player and the secret (401 unknown_player, wrong_secret), the player's rate (429), a round not newer
// than the player's last (200 duplicate: the last one's answer again, its boards written again, so a
// round whose answer was lost in a crash is complete once sent again), the game version (422
// wrong_version), then the replay in a worker with the coins the player may have had (the round's own,
// but no more than the server's account of the player's coins plus what the game's free-coins
// advertisement could have given since the player was made). The replay must end where the round says
// with its score (422 score_mismatch, or coins when it could not afford what the round bought; 422
// malformed for a log that is no round; 422 replay_failed when the worker failed on it; 503 busy when
// none was free). Accepted: the round becomes the player's last (its answer stored, the coins it caught
// and spent counted), then the three boards take its score, and the answer gives the ranks on each.
// Nothing refused changes anything but the rate counters.
class RoundSubmission : public std::enable_shared_from_this<RoundSubmission> {
  public:
    static constexpr int AdvertisementCoins = 50;     // the free-coins advertisement's reward,
    static constexpr int AdvertisementSeconds = 600;  // at most once in this long

    RoundSubmission(Shard& shard, const ApiSettings& settings, ReplayPool& pool, Metrics& metrics,
                    Request request, std::function<void(Answer)> respond);
    void Start();

  private:
    void CheckPlayer();
    void Replay(const ScoreStore::Player& player);
    void Judge(const ScoreStore::Player& player, int coinsUsed, ReplayPool::Result result);
    void Commit(const ScoreStore::Player& player, const ReplayOutcome& outcome, int coinsUsed);
    void WriteBoards(const TakenRound& taken, const char* status);
    void Refuse(int status, const std::string& reason, const std::string& detail);
    void Finish(Answer answer, const char* outcome);

    Shard& shard;
    const ApiSettings& settings;
    ReplayPool& pool;
    Metrics& metrics;
    Request request;
    std::function<void(Answer)> respond;
    std::string player, secret;
    RoundRecord round;
    int attempts = 0;
};

}  // namespace server
