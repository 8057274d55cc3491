#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/http/Answer.h"

namespace server {

struct Shard;

// A fixed window counter in the store: at most `most` in each window of `windowSeconds`. Refused: 429
// with the seconds the window has left in Retry-After; a store that cannot count refuses too (503).
class RateLimit {
  public:
    static void Check(Shard& shard, const std::string& keyStem, int windowSeconds, int most, std::int64_t now,
                      std::function<void(std::optional<Answer> refused)> done);
};

}  // namespace server
