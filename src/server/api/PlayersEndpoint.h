#pragma once
#include <functional>

#include "server/api/ApiSettings.h"
#include "server/http/Answer.h"
#include "server/http/Request.h"

namespace server {

struct Shard;

// POST /v1/players: a new anonymous player. The body is empty or a JSON object (nothing in it is read).
// The answer, 201 {"player": id, "secret": secret}, is the only place the secret is ever written: the
// store keeps its salted hash. An address makes at most `playersPerAddress` players an hour.
class PlayersEndpoint {
  public:
    static void Register(Shard& shard, const ApiSettings& settings, const Request& request,
                         std::function<void(Answer)> respond);
};

}  // namespace server
