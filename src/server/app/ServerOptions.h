#pragma once
#include <string>
#include <vector>

#include "server/api/ApiSettings.h"
#include "server/http/HttpServer.h"
#include "server/replay/ReplayPool.h"

namespace server {

// iceberry-server's command line.
struct ServerOptions {
    HttpServer::Settings http;
    ApiSettings api;
    int replayWorkers = 0;     // 0: one per processor
    int replayLimitMs = 5000;  // one replay's time in its worker
    int replayWaitMs = 20000;  // a round's wait for a worker
    bool replayWorker = false;
    bool help = false, version = false;

    // False with a one-line error naming the option.
    static bool Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
    static std::string HelpText();
};

}  // namespace server
