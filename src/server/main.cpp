// iceberry-server: the game's online leaderboard (src/server). Reads the command line, starts the replay
// workers (this same program with --replay-worker), listens, and serves until SIGINT or SIGTERM, then
// ends the workers and stops cleanly.
#include <signal.h>
#include <unistd.h>

#include <boost/asio/signal_set.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/app/AppFacts.h"
#include "server/api/ScoreApi.h"
#include "server/app/ServerOptions.h"
#include "server/http/HttpServer.h"
#include "server/http/Metrics.h"
#include "server/replay/ReplayPool.h"
#include "server/replay/ReplayWorker.h"
#include "server/store/PlayerSecrets.h"

namespace {
// Kept apart from 1, which is returned for a failure at start.
constexpr int BadUsage = 2;

// The running program's path as the kernel gives it, so that the workers are the same executable;
// argv[0] stands in when the link cannot be read.
std::string OwnProgram(const char* argv0) {
    char path[4096];
    // readlink ends nothing with a zero byte, so one place is kept for it.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    path[n] = '\0';
    return path;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    server::ServerOptions options;
    std::string error;
    if (!server::ServerOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "iceberry-server: %s\n", error.c_str());
        return BadUsage;
    }
    // Taken before anything is printed: a worker's stdout is the pipe its answers go back on, and
    // other text there would break the frames.
    if (options.replayWorker) return RunReplayWorker(0, 1);
    if (options.help) {
        std::fputs(server::ServerOptions::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("iceberry-server %s\n", engine::AppFacts::version().c_str());
        return 0;
    }
    ::signal(SIGPIPE, SIG_IGN);  // a peer gone (a client, a worker) is an error to read, not the end
    if (!server::PlayerSecrets::Start()) {
        std::fprintf(stderr, "iceberry-server: the random source cannot start\n");
        return 1;
    }
    options.api.version = engine::AppFacts::version();
    options.api.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };

    server::Metrics metrics;
    ReplayPool::Settings replay;
    // Zero or less means one worker per hardware thread; hardware_concurrency may return 0 when it
    // cannot tell, hence the floor of 1.
    replay.workers = options.replayWorkers > 0
                         ? options.replayWorkers
                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    replay.program = OwnProgram(argv[0]);
    replay.arguments = {"--replay-worker"};
    replay.replayLimit = std::chrono::milliseconds(options.replayLimitMs);
    replay.waitLimit = std::chrono::milliseconds(options.replayWaitMs);
    // The longest wait and the longest replay together, with 5000 ms on top: a wait of 20000 and a
    // limit of 5000 give 30000.
    options.api.roundTimeLimitMs = options.replayWaitMs + options.replayLimitMs + 5000;
    ReplayPool pool(replay);
    // Set before Start, because the pool's thread reads the watcher without a lock.
    pool.OnLoad([&metrics](ReplayPool::Load l) { metrics.SetQueue(l.waiting, l.playing, l.workers); });
    if (!pool.Start(error)) {
        std::fprintf(stderr, "iceberry-server: %s\n", error.c_str());
        return 1;
    }
    server::ScoreApi api(options.api, pool, metrics);
    server::HttpServer http(options.http, api, metrics);
    if (!http.Listen(error)) {
        std::fprintf(stderr, "iceberry-server: %s\n", error.c_str());
        pool.Stop();
        return 1;
    }
    // The wait sits on the first shard's loop, so the handler runs once Run is serving; a
    // cancelled wait arrives with an error and stops nothing.
    boost::asio::signal_set signals(http.shards().front()->io, SIGINT, SIGTERM);
    signals.async_wait([&http](const boost::system::error_code& ec, int) {
        if (!ec) http.Stop();
    });
    std::string redis;
    for (const auto& [host, port] : options.http.redis.nodes)
        redis += (redis.empty() ? "" : ",") + host + ":" + std::to_string(port);
    std::printf("iceberry-server %s listening on http://%s:%d (Redis%s %s, %d replay workers)\n",
                options.api.version.c_str(), options.http.host.c_str(), http.port(),
                options.http.redis.cluster ? " Cluster" : "", redis.c_str(), replay.workers);
    // Stdout is fully buffered when it is a file or a pipe, and the line would otherwise stay
    // unseen while the server runs.
    std::fflush(stdout);
    http.Run();
    // Stopped while api and http still exist, since Stop calls back for each round that is
    // unfinished.
    pool.Stop();
    std::printf("iceberry-server stopped\n");
    return 0;
}
