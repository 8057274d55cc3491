#pragma once
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/http/Endpoints.h"
#include "server/http/Metrics.h"
#include "server/http/Shard.h"

namespace server {

// HTTP/1.1 over Boost.Beast: one listening socket, `threads` shards each with its own event loop, new
// connections dealt to the shards in turn. Each request has a size limit (its head 8 KiB, its body the
// endpoint's), a time to arrive (10 s) and a time for its answer (the endpoint's); a connection left
// idle 30 s is closed. Too large: 413 (or 431 for the head); an answer too slow: 503. Stopping, it takes
// no new connection and answers every request already read (for at most `drainLimit`), closing each
// connection after its answer; then the loops end.
class HttpServer {
  public:
    struct Settings {
        std::string host = "127.0.0.1";
        int port = 8080;
        int threads = 1;
        RedisAddress redis;
        std::vector<std::string> trustedProxies;  // peers whose X-Forwarded-For names the client
    };

    HttpServer(Settings settings, Endpoints& endpoints, Metrics& metrics);
    ~HttpServer();

    // Binds the socket (port 0: one the system picks); false with the reason.
    bool Listen(std::string& error);
    int port() const { return boundPort; }
    // Serves on the shards' threads until Stop (any thread, a signal's too).
    void Run();
    void Stop();

    static constexpr std::chrono::seconds drainLimit{30};

    // What the sessions share with the server: requests read and not answered yet, and whether it stops.
    struct Load {
        std::atomic<int> inFlight{0};
        std::atomic<bool> stopping{false};
    };
    std::vector<std::unique_ptr<Shard>>& shards() { return shardList; }

  private:
    void Accept();
    void Drain(std::chrono::steady_clock::time_point since);

    Settings settings;
    Endpoints& endpoints;
    Metrics& metrics;
    std::vector<std::unique_ptr<Shard>> shardList;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor;
    size_t nextShard = 0;
    int boundPort = 0;
    Load load;
    std::unique_ptr<boost::asio::steady_timer> drainTimer;
};

}  // namespace server
