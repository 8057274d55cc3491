/*
 * Drives the HTTP client against a small server on the same machine, whose handler picks the
 * answer from the path. Get and Post hand back a shared request at once, and its result becomes
 * visible only when the client is pumped. A helper plays the frame loop until then, after which
 * the tests look at the outcome and, for posts, at the bytes the server received. Time-outs, the
 * body cap and closing the client in mid-request are covered too.
 */
#include "engine/http/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/LocalHttpServer.h"

using engine::CurlHttpClient;
using engine::HttpRequest;
using testsupport::LocalHttpServer;

namespace {

// Pumps like the frame loop until the request is done (or a generous deadline passes).
void PumpUntilDone(engine::HttpClient& client, const HttpRequest& request) {
    // The steady clock keeps the limit right if the system time is changed. When it passes, the
    // helper returns with the request still not done, so callers have to check.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// One-second limits let the stalling case fail quickly, well inside both the five seconds allowed
// per case and the helper's twenty.
CurlHttpClient::Options Short() {
    CurlHttpClient::Options o;
    o.connectTimeoutMs = 1000;
    o.totalTimeoutMs = 1000;
    return o;
}

}  // namespace

TEST(CurlHttpClient, GetsTheBodyAndDeliversOnlyInPump) {
    LocalHttpServer server([](const std::string& path) {
        return LocalHttpServer::Answer{200, "page " + path};
    });
    CurlHttpClient client(Short());
    auto request = client.Get(server.Url("/store/apps/details?id=a.b"));
    // Nothing pumps during this pause, which gives the exchange time to finish in the background.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(request->isDone());  // finished on the worker, but not handed over yet
    PumpUntilDone(client, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->result().ok) << request->result().errorText;
    EXPECT_EQ(request->result().status, 200);
    EXPECT_EQ(request->result().body, "page /store/apps/details?id=a.b");
}

TEST(CurlHttpClient, FailuresCarryAnErrorText) {
    LocalHttpServer server([](const std::string& path) {
        if (path == "/missing") return LocalHttpServer::Answer{404, "no such app"};
        if (path == "/stall") return LocalHttpServer::Answer{200, "", true};
        // Both big paths answer 2000 bytes against a cap of 1000 and differ only in the last
        // field, so the cap has to hold either way.
        return LocalHttpServer::Answer{200, std::string(2000, 'x'), false, path != "/big-unsized"};
    });
    CurlHttpClient::Options options = Short();
    options.maxBodyBytes = 1000;
    CurlHttpClient client(options);
    struct Case {
        std::string url;
        int status;
        std::string errorPart;
        std::string body;  // a refusal's own words are kept; nothing of a body over the cap
    };
    // Status stays 0 where no HTTP answer came, as with the stall and the refusing port. The
    // oversized rows keep 200 and still fail, so ok says more than the status does. "onnect"
    // matches the word with a capital or a small c.
    const Case cases[] = {
        {server.Url("/missing"), 404, "HTTP status 404", "no such app"},
        {server.Url("/big-sized"), 200, "larger than 1000 bytes", ""},
        {server.Url("/big-unsized"), 200, "larger than 1000 bytes", ""},
        {server.Url("/stall"), 0, "timed out", ""},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusingPort()) + "/", 0, "onnect", ""},
        {"file:///etc/passwd", 0, "", ""},
        {"", 0, "", ""},
    };
    // One client serves all cases in turn, so a failed request must not spoil the next one.
    for (const Case& c : cases) {
        auto start = std::chrono::steady_clock::now();
        auto request = client.Get(c.url);
        PumpUntilDone(client, *request);
        SCOPED_TRACE(c.url);
        // Fatal, since the result is read right after; it ends the whole test, not just this case.
        ASSERT_TRUE(request->isDone());
        const auto& r = request->result();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.errorText.empty());
        EXPECT_NE(r.errorText.find(c.errorPart), std::string::npos) << r.errorText;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(CurlHttpClient, PostsAJsonBodyAndReadsTheAnswerOfARefusal) {
    LocalHttpServer server([](const std::string& path) {
        if (path == "/v1/rounds") return LocalHttpServer::Answer{422, R"({"error":"score"})"};
        return LocalHttpServer::Answer{201, R"({"id":"p1"})"};
    });
    CurlHttpClient client(Short());
    // 3020 bytes in all: 18 before the filler, 3000 of filler and 2 after. A body of some size
    // matters because libcurl may add an Expect header to larger posts and wait for a go-ahead
    // before sending them.
    const std::string document = R"({"round":7,"log":")" + std::string(3000, 'x') + R"("})";
    auto created = client.Post(server.Url("/v1/players"), "{}");
    PumpUntilDone(client, *created);
    EXPECT_TRUE(created->result().ok) << created->result().errorText;
    EXPECT_EQ(created->result().status, 201);
    EXPECT_EQ(created->result().body, R"({"id":"p1"})");

    auto refused = client.Post(server.Url("/v1/rounds"), document);
    EXPECT_EQ(refused->method(), HttpRequest::Method::Post);
    PumpUntilDone(client, *refused);
    const auto& r = refused->result();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(r.body, R"({"error":"score"})");
    const std::string sent = server.lastRequest();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(sent.rfind("POST /v1/rounds HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_NE(sent.find("Content-Type: application/json\r\n"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Expect:"), std::string::npos) << "no 100-continue wait before the body";
    // Skips the four characters of the blank line that ends the headers; the rest must equal the
    // document byte for byte.
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), document);

    // A GET after two POSTs on the same client: the earlier method must not stick.
    auto got = client.Get(server.Url("/v1/boards/all/top"));
    PumpUntilDone(client, *got);
    EXPECT_EQ(got->method(), HttpRequest::Method::Get);
    EXPECT_EQ(server.lastRequest().rfind("GET /v1/boards/all/top HTTP/1.1\r\n", 0), 0u);
}

TEST(CurlHttpClient, TheDefaultCapIsFourMebibytes) {
    // 4 × 1,048,576 = 4,194,304 bytes. The cap is inclusive: a body of exactly this size passes
    // and one byte more fails. It is declared before the server because the handler refers to it.
    const size_t cap = 4u << 20;
    LocalHttpServer server([&](const std::string& path) {
        return LocalHttpServer::Answer{200, std::string(path == "/at-cap" ? cap : cap + 1, 'a')};
    });
    CurlHttpClient client;
    auto atCap = client.Get(server.Url("/at-cap"));
    // Started before the first is awaited, so both may be under way together. Pumping for one may
    // also complete the other, and the second wait then returns at once.
    auto overCap = client.Get(server.Url("/over-cap"));
    PumpUntilDone(client, *atCap);
    PumpUntilDone(client, *overCap);
    EXPECT_TRUE(atCap->result().ok) << atCap->result().errorText;
    EXPECT_EQ(atCap->result().body.size(), cap);
    EXPECT_FALSE(overCap->result().ok);
}

TEST(CurlHttpClient, ClosingWhileARequestStallsEndsAtOnce) {
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::Answer{200, "", true}; });
    auto start = std::chrono::steady_clock::now();
    // Held outside the block so that it can still be read once the client is gone.
    std::shared_ptr<HttpRequest> request;
    {
        CurlHttpClient client;  // ten-second time-outs
        // The wait that follows lets the server count the request first, so the client is closed
        // with an exchange really in progress.
        request = client.Get(server.Url("/stall"));
        while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Destroying the client does not mark the request as done. The three-second bound below shows
    // that closing does not sit out the ten-second time-outs.
    EXPECT_FALSE(request->isDone());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}
