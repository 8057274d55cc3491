#pragma once
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/http/Endpoints.h"
#include "server/http/HttpServer.h"
#include "server/http/Metrics.h"

namespace server {

struct Shard;

// One connection: requests read one after another (kept alive as HTTP/1.1 asks), each handed to the
// endpoints, its answer written back. The limits of HttpServer apply here.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    static constexpr std::size_t HeadLimit = 8 * 1024;
    static constexpr std::chrono::seconds IdleLimit{30};
    static constexpr std::chrono::seconds ArrivalLimit{10};

    HttpSession(boost::asio::ip::tcp::socket socket, Shard& shard, Endpoints& endpoints, Metrics& metrics,
                const std::vector<std::string>& trustedProxies, HttpServer::Load& load);
    void Start();

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    void ReadHead();
    void OnHead(boost::beast::error_code ec);
    void OnBody(boost::beast::error_code ec);
    void Serve();
    void Respond(Answer answer, std::uint64_t request);
    void Write(Answer answer);
    void Written(boost::beast::error_code ec);
    void Close();
    std::string ClientAddress() const;

    boost::beast::tcp_stream stream;
    boost::beast::flat_buffer buffer;
    std::optional<Parser> parser;
    Shard& shard;
    Endpoints& endpoints;
    Metrics& metrics;
    const std::vector<std::string>& trustedProxies;
    HttpServer::Load& load;
    boost::asio::steady_timer deadline;
    std::uint64_t requestNumber = 0;  // an answer is taken only for the request now waiting for one
    bool waiting = false;
    bool counted = false;  // the request now served counts in the server's load
    bool keepAlive = false;
    std::string route;
    std::chrono::steady_clock::time_point started;
    std::string peer;
};

}  // namespace server
