// The real server's boards, limits, files, health and metrics.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "scores/RoundLimits.h"
#include "server/support/ScoreServerFixture.h"

using namespace testsupport;
using nlohmann::json;

namespace {

// Each test talks HTTP to a running server and checks status, headers and body, while direct Redis
// commands plant or read stored state. The suites differ in the command line their server gets:
// this one adds nothing, ScoreServerLimits lowers the rate limits, and ScoreServerFiles serves a
// prepared web folder. Those two fill ServerOptions() before they call the base set-up.
class ScoreServerRequests : public ScoreServerFixture {};

// Formats the date in UTC, so the result does not depend on the machine's time zone: 0 gives
// 1970-01-01. Ten characters and the terminator fit in the 16.
std::string Day(std::time_t t) {
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&t));
    return text;
}

}  // namespace

TEST_F(ScoreServerRequests, BoardsAreReadByPeriodWithTheirArchives) {
    const std::time_t now = std::time(nullptr);
    // Three whole days back, so that day is over at whatever hour the test runs.
    const std::string closedDay = Day(now - 3 * 86400);
    // A closed day's board as the server wrote it then: its archive is read as it was.
    const std::string player(24, 'b');
    // The board keeps the score above the low 22 bits: 1234 << 22 is 5175771136, which the archive
    // must read back as 1234. That is past 32 bits, hence the LL. ZADD answers 1 for a newly added
    // member.
    ASSERT_EQ(redis->Command({"ZADD", "{bd:d:" + closedDay + "}", std::to_string(1234LL << 22), player}),
              "1");
    json archive = Json(Get("/v1/boards/" + closedDay + "/top"));
    EXPECT_EQ(archive["closed"], true) << archive;
    EXPECT_EQ(archive["period"], closedDay);
    ASSERT_EQ(archive["entries"].size(), 1u);
    EXPECT_EQ(archive["entries"][0]["score"], 1234);
    EXPECT_EQ(Json(Get("/v1/boards/" + closedDay + "/around/" + player))["rank"], 1);
    // A well-formed id that is not on the board gets a null rank, not an error.
    EXPECT_EQ(Json(Get("/v1/boards/" + closedDay + "/around/" + std::string(24, 'c')))["rank"], nullptr);

    struct Case {
        std::string path;
        int status;
    };
    // 400 is for a bad argument to a board that exists, 404 for a path or period that names none.
    // n runs from 1 to 100 for top, while around already refuses 51. February 30 and week 54 have
    // the right shape but are in no calendar.
    const Case cases[] = {
        {"/v1/boards/today/top", 200},
        {"/v1/boards/week/top?n=100", 200},
        {"/v1/boards/all/top?n=1", 200},
        {"/v1/boards/2026-W01/top", 200},
        {"/v1/boards/today/top?n=0", 400},
        {"/v1/boards/today/top?n=101", 400},
        {"/v1/boards/today/top?n=ten", 400},
        {"/v1/boards/today/around/" + player + "?n=51", 400},
        {"/v1/boards/today/around/NOT-AN-ID", 400},
        {"/v1/boards/yesterday/top", 404},
        {"/v1/boards/" + Day(now + 3 * 86400) + "/top", 404},  // not begun
        {"/v1/boards/2026-02-30/top", 404},
        {"/v1/boards/2026-W54/top", 404},
        {"/v1/boards/today/bottom", 404},
        {"/v1/nothing", 404},
    };
    for (const Case& c : cases) {
        HttpAnswer a = Get(c.path);
        EXPECT_EQ(a.status, c.status) << c.path << " " << a.body;
        // A refusal must be JSON with a reason; the default "" makes a missing one fail here too.
        if (c.status != 200) {
            EXPECT_FALSE(Json(a).value("reason", "").empty()) << c.path;
        }
    }
}

TEST_F(ScoreServerRequests, EveryRequestHasASizeLimitAndAMethod) {
    // The body is 2009 bytes: 7 before the filler, 2000 of it and 2 after. That is too much for
    // this path.
    HttpAnswer large =
        Http("POST", server->Url("/v1/players"), "{\"x\": \"" + std::string(2000, 'y') + "\"}");
    EXPECT_EQ(large.status, 413) << large.body;
    EXPECT_EQ(Json(large)["reason"], "too_large");
    HttpAnswer huge = Http("POST", server->Url("/v1/rounds"), std::string(300 * 1024, ' '));
    EXPECT_EQ(huge.status, 413);
    // A body of no announced length is stopped as it arrives, at the limit of the path, query or not.
    HttpAnswer chunked = Http("POST", server->Url("/v1/rounds?x"), std::string(300 * 1024, ' '),
                              {"Transfer-Encoding: chunked"});
    EXPECT_EQ(chunked.status, 413);
    // The status alone would not tell which limit applied, since 307200 bytes is over the one for
    // players too. The number in the detail shows that the rounds limit was used.
    EXPECT_NE(Json(chunked).value("detail", "").find(std::to_string(RoundLimits::MaxRequestBytes) + " bytes"),
              std::string::npos)
        << chunked.body;
    // The head has a limit apart from the body's, answered with 431 instead of 413.
    HttpAnswer head = Http("GET", server->Url("/health"), "", {"X-Padding: " + std::string(9000, 'p')});
    EXPECT_EQ(head.status, 431);
    // A known path with the wrong method is 405, not 404.
    EXPECT_EQ(Http("GET", server->Url("/v1/rounds")).status, 405);
    EXPECT_EQ(Http("DELETE", server->Url("/v1/boards/all/top")).status, 405);
    // Valid JSON, but an array where an object is needed.
    EXPECT_EQ(Http("POST", server->Url("/v1/players"), "[1, 2]").status, 400);
    // After all that the server still answers.
    EXPECT_EQ(Get("/health").status, 200);
}

TEST_F(ScoreServerRequests, HealthAndMetricsSayWhatHappened) {
    json health = Json(Get("/health"));
    EXPECT_EQ(health["status"], "ok") << health;
    EXPECT_EQ(health["redis"], "ok");
    EXPECT_EQ(health["replayWorkers"], 2);
    const Player p = NewPlayer();
    RoundRecord round = Numbered(Rounds()[0], 1);
    // One point more than the log earns, which only replaying the round can show.
    ++round.score;
    EXPECT_EQ(Send(p, round).status, 422);
    // With the true score the same round number 1 is taken, so the refusal did not use it up.
    --round.score;
    EXPECT_EQ(Send(p, round).status, 200);
    HttpAnswer metrics = Get("/metrics");
    EXPECT_EQ(metrics.status, 200);
    // rfind with position 0 is a prefix test, so a charset may follow the version.
    EXPECT_EQ(metrics.Header("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
    // Names that end in a space accept any value; the others pin it. Both sends were replayed, the
    // refused one too, so played and the replay count are 2. This holds while no other test of
    // this suite gets a round replayed by the same server.
    for (const char* line :
         {"iceberry_round_refusals_total{reason=\"score_mismatch\"} ",
          "iceberry_rounds_total{outcome=\"accepted\"} ", "iceberry_replays_total{verdict=\"played\"} 2",
          "iceberry_replay_seconds_count 2", "iceberry_http_requests_total{route=\"rounds\",code=\"422\"} ",
          "iceberry_redis_seconds_bucket{le=\"+Inf\"} ", "iceberry_replay_workers 2"})
        EXPECT_NE(metrics.body.find(line), std::string::npos) << line << "\n" << metrics.body;
}

// The server's own limits, low.
class ScoreServerLimits : public ScoreServerFixture {
  protected:
    // Hides the base's static set-up, so it has to call it, and only after the options are in
    // place.
    static void SetUpTestSuite() {
        ServerOptions() = {"--rounds-per-player", "2", "--players-per-address", "3"};
        ScoreServerFixture::SetUpTestSuite();
    }
};

TEST_F(ScoreServerLimits, TooManyRoundsOrPlayersAreRefusedUntilTheWindowEnds) {
    const Player p = NewPlayer();
    EXPECT_EQ(Send(p, Numbered(Rounds()[0], 1)).status, 200);
    EXPECT_EQ(Send(p, Numbered(Rounds()[1], 2)).status, 200);
    // The allowance is 2, so the third round is refused although it is an honest one.
    HttpAnswer third = Send(p, Numbered(Rounds()[2], 3));
    EXPECT_EQ(third.status, 429) << third.body;
    EXPECT_EQ(Json(third)["reason"], "rate_limited");
    EXPECT_GT(std::stoi(third.Header("Retry-After")), 0) << third.headers;
    // Still 2 after round 3 was refused: the refusal left the player's record as it was.
    EXPECT_EQ(redis->Command({"HGET", "{pl:" + p.id + "}", "l"}), "2");
    NewPlayer();
    NewPlayer();
    // The player above and the two just made use up the 3 for this address. The fourth is posted
    // directly so that its refusal can be examined.
    HttpAnswer fourth = Http("POST", server->Url("/v1/players"), "{}");
    EXPECT_EQ(fourth.status, 429);
    EXPECT_EQ(Json(fourth)["reason"], "rate_limited");
}

// The browser build's folder, with a file outside it and a link leading out.
class ScoreServerFiles : public ScoreServerFixture {
  protected:
    static void SetUpTestSuite() {
        web = std::make_unique<TempFolder>();
        // The site is one level below the temporary folder, which leaves room for a file outside
        // the root.
        const std::string root = web->path() + "/site";
        std::filesystem::create_directories(root + "/assets");
        Write(root + "/index.html", "<!doctype html><title>Iceberry</title>");
        // The copies are not really compressed: their text names the encoding, so a body tells
        // which file was sent.
        Write(root + "/index.html.br", "brotli");
        Write(root + "/index.html.gz", "gzip");
        Write(root + "/iceberry.wasm.gz", "gzip");
        std::filesystem::create_directories(root + "/v1");
        // A file at the path of an API route, with a different answer in it, to show which of the
        // two wins.
        Write(root + "/v1/server", R"({"game":"iceberry","leaderboard":"local"})");
        Write(root + "/sw.js", "self.addEventListener('fetch', () => {});");
        // The length is given because the text begins with a zero byte, where a plain C string
        // would end.
        Write(root + "/iceberry.wasm", std::string("\0asm\1\0\0\0", 8));
        Write(root + "/assets/app.3f9a2c1b.js", "console.log(1);");
        Write(root + "/.hidden", "no");
        Write(web->path() + "/secret.txt", "outside");
        std::filesystem::create_symlink(web->path() + "/secret.txt", root + "/leak.txt");
        // This br copy leads outside while the gz copy is a real file, so a request that takes
        // both must get gzip.
        std::filesystem::create_symlink(web->path() + "/secret.txt", root + "/iceberry.wasm.br");
        ServerOptions() = {"--web-root", root};
        ScoreServerFixture::SetUpTestSuite();
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // return. It creates no folders; they must exist first.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static inline std::unique_ptr<TempFolder> web;
};

TEST_F(ScoreServerFiles, TheBuildIsServedWithTheCachingAServiceWorkerExpects) {
    HttpAnswer page = Get("/");
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<!doctype html><title>Iceberry</title>");
    EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page.Header("Cache-Control"), "no-cache");
    EXPECT_EQ(page.Header("Cross-Origin-Opener-Policy"), "same-origin");
    const std::string etag = page.Header("ETag");
    ASSERT_FALSE(etag.empty());
    // The tag came from "/" and is sent for "/index.html": both are the same file, so it must
    // match. An empty tag would make curl drop the header, hence the ASSERT above.
    HttpAnswer again = Http("GET", server->Url("/index.html"), "", {"If-None-Match: " + etag});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());

    HttpAnswer worker = Get("/sw.js");
    EXPECT_EQ(worker.Header("Cache-Control"), "no-cache");
    EXPECT_EQ(worker.Header("Service-Worker-Allowed"), "/");
    EXPECT_EQ(worker.Header("Content-Type"), "text/javascript; charset=utf-8");
    HttpAnswer wasm = Get("/iceberry.wasm");
    EXPECT_EQ(wasm.Header("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm.body.size(), 8u);
    // A name with a hash in it may be cached for 365 days; the page and the worker must be checked
    // again each time.
    EXPECT_EQ(Get("/assets/app.3f9a2c1b.js").Header("Cache-Control"), "public, max-age=31536000, immutable");
    HttpAnswer head = Http("HEAD", server->Url("/assets/app.3f9a2c1b.js"));
    EXPECT_EQ(head.status, 200);
    // HEAD announces the 15 bytes of "console.log(1);" without sending them.
    EXPECT_EQ(head.Header("Content-Length"), "15");

    // Dot segments plain and percent-encoded, a hidden file, a link leading out, a folder, an
    // encoded zero byte and a double slash all answer 404, just like a missing file.
    for (const char* path :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/assets/..%2f..%2fsecret.txt", "/.hidden", "/leak.txt",
          "/missing.js", "/assets", "/index.html%00.js", "//etc/passwd"}) {
        HttpAnswer a = Get(path);
        EXPECT_EQ(a.status, 404) << path;
        EXPECT_EQ(a.body.find("outside"), std::string::npos) << path;
    }
    // The API is still the API, and says what it is.
    EXPECT_EQ(Get("/health").status, 200);
    HttpAnswer about = Get("/v1/server");
    EXPECT_EQ(about.Header("Cache-Control"), "no-store");
    // "online" comes from the server; the file on disk says "local".
    EXPECT_EQ(Json(about), (json{{"game", "iceberry"}, {"leaderboard", "online"}, {"version", "1.0.0"}}));
}

// The build's compressed copies go to a client that takes their encoding, each under an ETag of its own.
TEST_F(ScoreServerFiles, CompressedCopiesGoWhereTheirEncodingIsTaken) {
    // A null accepted sends no Accept-Encoding at all; an empty encoding means the plain file.
    struct Case {
        const char* path;
        const char* accepted;
        const char* encoding;
        const char* body;
    };
    // q=0 rules an encoding out, names and q ignore case, and br is preferred where "*" allows
    // both.
    const Case cases[] = {
        {"/", "gzip, deflate, br", "br", "brotli"},
        {"/index.html", "gzip", "gzip", "gzip"},
        {"/index.html", "br;q=0, gzip;q=0.5", "gzip", "gzip"},
        {"/index.html", "BR ; Q=1", "br", "brotli"},
        {"/index.html", "*", "br", "brotli"},
        {"/index.html", "*;q=0", "", "<!doctype html><title>Iceberry</title>"},
        {"/index.html", "identity", "", "<!doctype html><title>Iceberry</title>"},
        {"/index.html", nullptr, "", "<!doctype html><title>Iceberry</title>"},
        // A copy that leads out of the folder is none.
        {"/iceberry.wasm", "br, gzip", "gzip", "gzip"},
        {"/sw.js", "br, gzip", "", "self.addEventListener('fetch', () => {});"},
    };
    std::set<std::string> tags;
    for (const Case& c : cases) {
        std::vector<std::string> head;
        if (c.accepted) head.push_back(std::string("Accept-Encoding: ") + c.accepted);
        HttpAnswer a = Http("GET", server->Url(c.path), "", head);
        EXPECT_EQ(a.status, 200) << c.path << " " << (c.accepted ? c.accepted : "-");
        EXPECT_EQ(a.Header("Content-Encoding"), c.encoding)
            << c.path << " " << (c.accepted ? c.accepted : "-");
        EXPECT_EQ(a.body, c.body) << c.path << " " << (c.accepted ? c.accepted : "-");
        // Expected for plain answers too, even for sw.js, which has no copies: a cache must know
        // that the header matters.
        EXPECT_EQ(a.Header("Vary"), "Accept-Encoding");
        if (std::string(c.path) == "/index.html") tags.insert(a.Header("ETag") + c.encoding);
    }
    // Seven rows ask for /index.html and must fall into three: a tag that changed between two
    // requests for the same encoding would add a fourth.
    EXPECT_EQ(tags.size(), 3u) << "one ETag for each of identity, br and gzip";
    EXPECT_EQ(Get("/index.html").Header("Content-Type"), "text/html; charset=utf-8");
}
