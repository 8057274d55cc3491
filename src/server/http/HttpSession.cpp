/*
 * Carries one connection through a cycle of callbacks: ReadHead, OnHead, OnBody, Serve, Respond,
 * Write, Written, and back to ReadHead while the connection is kept alive. Refusals of size go
 * straight to Write, without the endpoints. Each callback holds a shared pointer to the session,
 * which therefore lives as long as some operation or answer is pending. Answers from other threads
 * are posted to the shard's loop, so the session's state needs no lock.
 */
#include "server/http/HttpSession.h"

#include <boost/asio/post.hpp>
#include <limits>

#include "server/http/Shard.h"

namespace server {

namespace beast = boost::beast;
namespace http = beast::http;

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, Shard& s, Endpoints& e, Metrics& m,
                         const std::vector<std::string>& proxies, HttpServer::Load& l)
    : stream(std::move(socket)),
      shard(s),
      endpoints(e),
      metrics(m),
      trustedProxies(proxies),
      load(l),
      deadline(s.io) {
    boost::system::error_code ec;
    auto endpoint = stream.socket().remote_endpoint(ec);
    // The peer may be gone already; its address then stays empty.
    if (!ec) peer = endpoint.address().to_string();
}

void HttpSession::Start() {
    ReadHead();
}

void HttpSession::ReadHead() {
    // A parser serves one message only, so each request gets a new one. The buffer is kept, as it
    // may already hold the start of the next request.
    parser.emplace();
    parser->header_limit(HeadLimit);
    // The body's limit is the endpoint's, known once the head is read: until then the largest (the parser
    // would refuse a Content-Length over its limit while it reads the head; Boost 1.74 takes "none" for
    // "exceeded").
    parser->body_limit(std::numeric_limits<std::uint64_t>::max());
    stream.expires_after(IdleLimit);
    http::async_read_header(
        stream, buffer, *parser,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHead(ec); });
}

void HttpSession::OnHead(beast::error_code ec) {
    if (ec == http::error::header_limit) {
        keepAlive = false;
        // Write counts the answer by route and start time, and neither has been set for this
        // request yet.
        route = "bad";
        started = std::chrono::steady_clock::now();
        return Write(Answer::Refusal(431, "too_large", "the request's head is larger than 8 KiB"));
    }
    // Covers the ordinary ends too: the client closing the connection, or the idle limit passing.
    if (ec) return Close();
    // The clock starts once the head is in, so the time the body takes to arrive is part of the
    // measured seconds.
    started = std::chrono::steady_clock::now();
    const auto& head = parser->get();
    const std::string target(head.target());
    const std::string method(head.method_string());
    const std::string path = target.substr(0, target.find('?'));
    route = endpoints.Route(method, path);
    const std::size_t limit = endpoints.BodyLimit(method, path);
    // A length declared too large is refused before the body is read. The connection cannot be
    // kept, since the unread body would be taken for the next request.
    if (parser->content_length() && *parser->content_length() > limit) {
        keepAlive = false;
        return Write(Answer::Refusal(
            413, "too_large", "the request's body is larger than " + std::to_string(limit) + " bytes"));
    }
    // A chunked body declares no length, so it passes the test above and is stopped while being
    // read, which ends in OnBody with body_limit.
    parser->body_limit(limit);
    stream.expires_after(ArrivalLimit);
    http::async_read(stream, buffer, *parser,
                     [self = shared_from_this()](beast::error_code e, std::size_t) { self->OnBody(e); });
}

void HttpSession::OnBody(beast::error_code ec) {
    if (ec == http::error::body_limit) {
        keepAlive = false;
        // The limit OnHead set, told by the path alone as there: a query names no other endpoint.
        const std::string target(parser->get().target());
        const std::size_t limit = endpoints.BodyLimit(std::string(parser->get().method_string()),
                                                      target.substr(0, target.find('?')));
        return Write(Answer::Refusal(
            413, "too_large", "the request's body is larger than " + std::to_string(limit) + " bytes"));
    }
    if (ec) return Close();
    Serve();
}

// The forwarded header is read only when the direct peer is one of the trusted proxies. Its last
// entry is used, since a proxy appends the address it saw and anything before that may come from
// the client: "a, b" gives "b". An empty entry, or one over 64 bytes, falls back to the peer.
std::string HttpSession::ClientAddress() const {
    for (const std::string& proxy : trustedProxies) {
        if (proxy != peer) continue;
        const auto& head = parser->get();
        auto it = head.find("X-Forwarded-For");
        if (it == head.end()) break;
        std::string list(it->value());
        const size_t comma = list.rfind(',');
        std::string last = comma == std::string::npos ? list : list.substr(comma + 1);
        while (!last.empty() && last.front() == ' ') last.erase(0, 1);
        while (!last.empty() && last.back() == ' ') last.pop_back();
        if (!last.empty() && last.size() <= 64) return last;
        break;
    }
    return peer;
}

void HttpSession::Serve() {
    auto& message = parser->get();
    keepAlive = message.keep_alive();
    Request request;
    request.method = std::string(message.method_string());
    const std::string target(message.target());
    const size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) request.query = target.substr(question + 1);
    request.body = std::move(message.body());
    request.address = ClientAddress();
    if (auto it = message.find(http::field::if_none_match); it != message.end())
        request.ifNoneMatch = std::string(it->value());
    if (auto it = message.find(http::field::accept_encoding); it != message.end())
        request.acceptEncoding = std::string(it->value());
    stream.expires_never();  // the endpoint's own time limit runs now
    // Ties the deadline and the answer to this request, as both may come when a later one is being
    // served.
    const std::uint64_t number = ++requestNumber;
    waiting = true;
    // Counted before Handle, so a stopping server waits for this request; Written takes it off
    // again when counted is set.
    ++load.inFlight;
    counted = true;
    const auto limit = endpoints.TimeLimit(request.method, request.path);
    deadline.expires_after(limit);
    deadline.async_wait([self = shared_from_this(), number, limit](const boost::system::error_code& e) {
        // Respond cancels the timer once an answer is there, and the wait then ends with an error.
        if (e) return;
        self->Respond(
            Answer::Refusal(503, "timed_out",
                            "no answer within " + std::to_string(limit.count()) + " ms; try again later",
                            "error"),
            number);
    });
    endpoints.Handle(shard, std::move(request), [self = shared_from_this(), number](Answer answer) {
        // The answer may come from another thread (a replay worker's): it is written on this one.
        boost::asio::post(self->shard.io, [self, number, answer = std::move(answer)]() mutable {
            self->Respond(std::move(answer), number);
        });
    });
}

// The first of answer and deadline wins and clears waiting. The number guards the next request: if
// request 4 timed out and its answer arrives while 5 waits, 4 differs from 5 and the answer is
// dropped.
void HttpSession::Respond(Answer answer, std::uint64_t number) {
    if (!waiting || number != requestNumber) return;  // a late answer: the deadline answered already
    waiting = false;
    deadline.cancel();
    if (load.stopping) keepAlive = false;  // the last answer on this connection
    Write(std::move(answer));
}

void HttpSession::Write(Answer answer) {
    const int status = answer.status;
    // Counted with the status that goes out: a file that cannot be opened goes out as 404.
    auto count = [this](int sent) {
        metrics.Request(route, sent,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    };
    // Without a parsed request the version is 11, meaning HTTP/1.1.
    const unsigned version = parser ? parser->get().version() : 11;
    auto fill = [&](auto& response) {
        response.set(http::field::server, "iceberry-server");
        if (!answer.contentType.empty()) response.set(http::field::content_type, answer.contentType);
        for (const auto& [name, value] : answer.headers) response.set(name, value);
        response.keep_alive(keepAlive);
    };
    // One limit covers the whole sending of the answer, file or text.
    stream.expires_after(ArrivalLimit);
    if (!answer.file.empty() && !answer.headOnly) {
        http::file_body::value_type body;
        beast::error_code ec;
        body.open(answer.file.c_str(), beast::file_mode::scan, ec);
        if (!ec) {
            // The message is shared with the handler because async_write keeps only a reference to
            // it, and it must live until the write is over.
            auto response = std::make_shared<http::response<http::file_body>>(
                std::piecewise_construct, std::make_tuple(std::move(body)),
                std::make_tuple(static_cast<http::status>(status), version));
            fill(*response);
            response->prepare_payload();
            count(status);
            http::async_write(stream, *response,
                              [self = shared_from_this(), response](beast::error_code e, std::size_t) {
                                  self->Written(e);
                              });
            return;
        }
        // Replaces the whole answer, so the file's headers, such as a caching rule, do not go out
        // with the 404.
        answer = Answer::Refusal(404, "not_found", "no such file");
    }
    count(answer.status);
    auto response = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(answer.status), version);
    fill(*response);
    if (answer.headOnly) {
        // The body stays empty for HEAD, so the length GET would have is set by hand;
        // prepare_payload would announce 0.
        response->content_length(answer.file.empty() ? answer.body.size() : answer.fileSize);
    } else {
        response->body() = std::move(answer.body);
        response->prepare_payload();
    }
    http::async_write(
        stream, *response,
        [self = shared_from_this(), response](beast::error_code e, std::size_t) { self->Written(e); });
}

// An answer is out: the request is done (a stopping server waits for that), and the next may come.
void HttpSession::Written(beast::error_code ec) {
    // Size refusals never passed through Serve and were not counted, so taking them off here would
    // bring the load below its true number.
    if (counted) {
        counted = false;
        --load.inFlight;
    }
    if (ec || !keepAlive) return Close();
    ReadHead();
}

// Only the sending side is shut here; the socket closes when the last shared pointer to the
// session goes. Cancelling the timer releases the one it may hold.
void HttpSession::Close() {
    beast::error_code ec;
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
    deadline.cancel();
}

}  // namespace server
