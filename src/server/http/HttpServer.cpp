/*
 * Accepts connections on the first shard's loop and deals them to sessions on all shards, each
 * loop run by one thread. Listen must succeed before Run, because Accept uses the acceptor made
 * there. Stop posts its work to the first loop, where the acceptor and drain timer live, and Drain
 * watches the load shared with the sessions to know when the loops may end.
 */
#include "server/http/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>

#include "server/http/HttpSession.h"

namespace server {

using boost::asio::ip::tcp;

HttpServer::HttpServer(Settings s, Endpoints& e, Metrics& m)
    : settings(std::move(s)), endpoints(e), metrics(m) {
    // At least one shard is made, even for 0 threads, since front() is used throughout. The
    // callback keeps a reference to the metrics, which must outlive the shards.
    for (int i = 0; i < std::max(1, settings.threads); ++i)
        shardList.push_back(std::make_unique<Shard>(
            settings.redis,
            [&metrics = metrics](double seconds, bool failed) { metrics.Redis(seconds, failed); }));
}

HttpServer::~HttpServer() = default;

bool HttpServer::Listen(std::string& error) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(settings.host, ec);
    if (ec) {
        error = "not an address to listen on: " + settings.host;
        return false;
    }
    acceptor = std::make_unique<tcp::acceptor>(shardList.front()->io);
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(settings.port));
    acceptor->open(endpoint.protocol(), ec);
    // Must come before bind to have effect. Each step runs only if the last succeeded, so ec keeps
    // the first failure.
    if (!ec) acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error =
            "cannot listen on " + settings.host + ":" + std::to_string(settings.port) + ": " + ec.message();
        return false;
    }
    // Read back from the socket, since port 0 lets the system choose.
    boundPort = acceptor->local_endpoint().port();
    return true;
}

void HttpServer::Accept() {
    // With three shards the turns go 0, 1, 2, 0; the socket is created on the chosen shard's loop.
    Shard& target = *shardList[nextShard++ % shardList.size()];
    acceptor->async_accept(target.io, [this, &target](boost::system::error_code ec, tcp::socket socket) {
        // Closing the acceptor in Stop lands here and ends the chain of accepts.
        if (ec == boost::asio::error::operation_aborted || !acceptor->is_open()) return;
        if (!ec) {
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<HttpSession>(std::move(socket), target, endpoints, metrics,
                                          settings.trustedProxies, load)
                ->Start();
        }
        Accept();
    });
}

void HttpServer::Run() {
    using Guard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    std::vector<Guard> guards;
    // A loop without work returns from run at once, so without a guard an idle shard's thread
    // would end before its first connection.
    for (auto& shard : shardList) guards.push_back(boost::asio::make_work_guard(shard->io));
    Accept();
    std::vector<std::thread> threads;
    for (size_t i = 1; i < shardList.size(); ++i) threads.emplace_back([this, i] { shardList[i]->io.run(); });
    // The calling thread serves the first shard, so 4 shards start 3 threads.
    shardList.front()->io.run();
    for (auto& t : threads) t.join();
}

void HttpServer::Stop() {
    boost::asio::post(shardList.front()->io, [this] {
        // A second Stop does nothing.
        if (load.stopping.exchange(true)) return;
        boost::system::error_code ec;
        if (acceptor) acceptor->close(ec);
        drainTimer = std::make_unique<boost::asio::steady_timer>(shardList.front()->io);
        Drain(std::chrono::steady_clock::now());
    });
}

// Every request already read gets its answer before the loops end (or the limit passes).
void HttpServer::Drain(std::chrono::steady_clock::time_point since) {
    // Looked at every 10 ms; stopping the loops makes Run return.
    if (load.inFlight == 0 || std::chrono::steady_clock::now() - since > drainLimit) {
        for (auto& shard : shardList) shard->io.stop();
        return;
    }
    drainTimer->expires_after(std::chrono::milliseconds(10));
    drainTimer->async_wait([this, since](const boost::system::error_code&) { Drain(since); });
}

}  // namespace server
