/*
 * Sends each request to the code that serves it and answers health and metrics itself. Route,
 * BodyLimit and TimeLimit judge a request by its method and path alone, while Handle does the
 * work, and each compares the paths on its own, so a new address has to be added to every one it
 * concerns. The settings, pool and metrics are handed on by reference to rounds that finish later,
 * so this object must outlive them.
 */
#include "server/api/ScoreApi.h"

#include <nlohmann/json.hpp>

#include "scores/RoundLimits.h"
#include "server/api/BoardsEndpoint.h"
#include "server/api/PlayersEndpoint.h"
#include "server/api/RoundSubmission.h"
#include "server/api/StaticFiles.h"
#include "server/http/Shard.h"

namespace server {
namespace {

const std::string BoardsPrefix = "/v1/boards/";

}  // namespace

ScoreApi::ScoreApi(ApiSettings s, ReplayPool& p, Metrics& m) : settings(std::move(s)), pool(p), metrics(m) {}

// Gives one of a few fixed names, so player ids, periods and file names do not end up in the
// result. The method matters only for paths that match nothing above: a GET of /v1/rounds is still
// "rounds".
std::string ScoreApi::Route(const std::string& method, const std::string& path) const {
    if (path == "/v1/rounds") return "rounds";
    if (path == "/v1/players") return "players";
    // rfind from position 0 can match only at the very start, which makes it a test for a prefix.
    if (path.rfind(BoardsPrefix, 0) == 0)
        return path.find("/around/") != std::string::npos ? "around" : "top";
    if (path == "/health") return "health";
    if (path == "/metrics") return "metrics";
    return method == "GET" || method == "HEAD" ? "static" : "other";
}

// 0 stands for every request whose body is not read here, a POST to an unknown path included.
std::size_t ScoreApi::BodyLimit(const std::string& method, const std::string& path) const {
    if (method != "POST") return 0;
    if (path == "/v1/rounds") return RoundLimits::MaxRequestBytes;
    if (path == "/v1/players") return 1024;
    return 0;
}

std::chrono::milliseconds ScoreApi::TimeLimit(const std::string&, const std::string& path) const {
    return std::chrono::milliseconds(path == "/v1/rounds" ? settings.roundTimeLimitMs
                                                          : settings.otherTimeLimitMs);
}

void ScoreApi::Handle(Shard& shard, Request request, std::function<void(Answer)> respond) {
    // Both refer into request, so they must not be read once it has been moved into the
    // RoundSubmission below.
    const std::string& path = request.path;
    const std::string& method = request.method;
    if (path == "/v1/rounds" || path == "/v1/players") {
        if (method != "POST") {
            Answer a = Answer::Refusal(405, "method_not_allowed", path + " takes POST");
            a.headers.emplace_back("Allow", "POST");
            return respond(std::move(a));
        }
        if (path == "/v1/players")
            return PlayersEndpoint::Register(shard, settings, request, std::move(respond));
        // Nothing here keeps the pointer: the callbacks that Start sets going hold the object
        // until the answer is given.
        std::make_shared<RoundSubmission>(shard, settings, pool, metrics, std::move(request),
                                          std::move(respond))
            ->Start();
        return;
    }
    // The POST addresses have returned by now, so everything below may count on GET or HEAD.
    if (method != "GET" && method != "HEAD") {
        Answer a = Answer::Refusal(405, "method_not_allowed", path + " takes GET");
        a.headers.emplace_back("Allow", "GET, HEAD");
        return respond(std::move(a));
    }
    // The endpoint gets what follows the prefix: "/v1/boards/week/top" becomes "week/top".
    if (path.rfind(BoardsPrefix, 0) == 0)
        return BoardsEndpoint::Serve(shard, settings, path.substr(BoardsPrefix.size()), request,
                                     std::move(respond));
    if (path == "/health") return Health(shard, std::move(respond));
    if (path == "/metrics") {
        Answer a;
        a.contentType = "text/plain; version=0.0.4; charset=utf-8";
        a.body = metrics.Text();
        return respond(std::move(a));
    }
    respond(StaticFiles::Serve(settings.webRoot, request));
}

// Healthy takes both a Redis that answers and at least one replay worker, as a round needs the
// two; otherwise the status is 503 with the same fields. The load is read before the ping, so it
// may be slightly older than the answer.
void ScoreApi::Health(Shard& shard, std::function<void(Answer)> respond) {
    const ReplayPool::Load load = pool.load();
    shard.redis.Ping(
        [respond = std::move(respond), load, version = settings.version](bool ok, std::string why) {
            nlohmann::json body{{"status", ok && load.workers > 0 ? "ok" : "unavailable"},
                                {"version", version},
                                {"redis", ok ? "ok" : why},
                                {"replayWorkers", load.workers},
                                {"replaysWaiting", load.waiting}};
            respond(Answer::Json(ok && load.workers > 0 ? 200 : 503,
                                 body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        });
}

}  // namespace server
