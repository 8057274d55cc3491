/*
 * Counts a request in the store under a key that names its time window, and tells the caller
 * through done: nothing when it may go on, a ready answer when it may not.
 */
#include "server/api/RateLimit.h"

#include "server/http/Shard.h"

namespace server {

void RateLimit::Check(Shard& shard, const std::string& keyStem, int windowSeconds, int most, std::int64_t now,
                      std::function<void(std::optional<Answer>)> done) {
    // Whole division numbers the window: with 3600 seconds, 7199 gives 1 and 7200 gives 2, so a
    // new window starts on a new key.
    const std::string key = keyStem + ":" + std::to_string(now / windowSeconds);
    shard.store.Count(
        key, windowSeconds,
        [done = std::move(done), most](std::string error, std::int64_t count, std::int64_t left) {
            if (!error.empty()) return done(Answer::Refusal(503, "store_unavailable", error, "error"));
            if (count <= most) return done(std::nullopt);
            // The wait told to the client is at least one second.
            if (left < 1) left = 1;
            done(Answer::Later(429, "rate_limited",
                               "more than " + std::to_string(most) + " in this window; try again in " +
                                   std::to_string(left) + " s",
                               static_cast<int>(left)));
        });
}

}  // namespace server
