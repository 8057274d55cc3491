#pragma once
#include <functional>
#include <string>

#include "server/api/ApiSettings.h"
#include "server/http/Answer.h"
#include "server/http/Request.h"

namespace server {

struct Shard;

// GET /v1/boards/{period}/top?n= and /v1/boards/{period}/around/{player}?n=: a page of a board,
// {"period": "2026-05-06", "kind": "day", "closed": false, "players": 1234, "rank": 17 (around only,
// null when the player is not on it), "entries": [{"rank": 1, "player": id, "score": 12345}, ...]}
// (ranks from 1). `period` is today, week, all, or a day (2026-05-06) or ISO week (2026-W19) that has
// begun; a closed one is its archive, kept as long as the settings say.
class BoardsEndpoint {
  public:
    // The path below /v1/boards/.
    static void Serve(Shard& shard, const ApiSettings& settings, const std::string& rest,
                      const Request& request, std::function<void(Answer)> respond);
};

}  // namespace server
