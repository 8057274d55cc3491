#pragma once
#include "server/api/ApiSettings.h"
#include "server/http/Endpoints.h"
#include "server/http/Metrics.h"
#include "server/replay/ReplayPool.h"

namespace server {

// The score server's addresses:
//   POST /v1/players                          a new anonymous player: {"player": id, "secret": secret}
//   POST /v1/rounds                           {"player", "secret", "round": {...}}: played again, then
//                                             accepted with its ranks or refused with the reason
//   GET  /v1/boards/{period}/top?n=           the first n of today, week, all, or a closed day or week
//   GET  /v1/boards/{period}/around/{player}?n=   n around the player
//   GET  /health, GET /metrics
//   GET  anything else: the browser build's files (when a folder is set)
class ScoreApi : public Endpoints {
  public:
    ScoreApi(ApiSettings settings, ReplayPool& pool, Metrics& metrics);

    std::size_t BodyLimit(const std::string& method, const std::string& path) const override;
    std::chrono::milliseconds TimeLimit(const std::string& method, const std::string& path) const override;
    std::string Route(const std::string& method, const std::string& path) const override;
    void Handle(Shard& shard, Request request, std::function<void(Answer)> respond) override;

  private:
    void Health(Shard& shard, std::function<void(Answer)> respond);

    ApiSettings settings;
    ReplayPool& pool;
    Metrics& metrics;
};

}  // namespace server
