// What the real server and its Redis keep when one of them is killed: no round the server took is
// lost when the server dies mid-load; at most the last second's when Redis dies (its append-only file
// is synced every second); a board is read the same after a restart; and a server without its Redis
// says so and comes back with it.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "server/support/ScoreServerFixture.h"

using namespace testsupport;
using nlohmann::json;

namespace {

struct Sent {
    Player player;
    RoundRecord round;
    int status = 0;
    std::chrono::steady_clock::time_point answered;
};

// The player's kept state: the last round taken and the best score on the all-time board.
struct Kept {
    std::int64_t last = 0;
    std::int64_t best = -1;
};

Kept KeptOf(RedisProcess& redis, const Player& p) {
    Kept k;
    const std::string last = redis.Command({"HGET", "{pl:" + p.id + "}", "l"});
    k.last = last.empty() ? 0 : std::stoll(last);
    const std::string score = redis.Command({"ZSCORE", "{bd:all}", p.id});
    if (!score.empty()) k.best = static_cast<std::int64_t>(std::stod(score)) >> 22;
    return k;
}

bool WaitHealthy(const ServerProcess& server, std::chrono::seconds wait = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Http("GET", server.Url("/health")).status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class Durability : public ::testing::Test {
  protected:
    void SetUp() override {
        redis = std::make_unique<RedisProcess>(folder.path());
        ASSERT_TRUE(redis->Start());
        StartServer();
    }
    void StartServer(std::vector<std::string> extra = {}) {
        std::vector<std::string> options{"--redis", redis->address(), "--rounds-per-player", "1000"};
        options.insert(options.end(), extra.begin(), extra.end());
        server = std::make_unique<ServerProcess>(folder.File("server-" + std::to_string(++servers) + ".log"),
                                                 options);
        ASSERT_TRUE(server->Start());
    }
    Player NewPlayer() {
        json j = Json(Http("POST", server->Url("/v1/players"), "{}"));
        return {j.value("player", ""), j.value("secret", "")};
    }
    Sent Send(const Player& p, const RoundRecord& round) {
        Sent s{p, round, 0, {}};
        s.status = Http("POST", server->Url("/v1/rounds"), RoundBody(p, round), {}, 20000).status;
        s.answered = std::chrono::steady_clock::now();
        return s;
    }

    TempFolder folder;
    std::unique_ptr<RedisProcess> redis;
    std::unique_ptr<ServerProcess> server;
    int servers = 0;
};

}  // namespace

TEST_F(Durability, KillingTheServerMidLoadLosesNoRoundItTook) {
    constexpr int Threads = 4;
    std::vector<Player> players;
    for (int i = 0; i < Threads; ++i) players.push_back(NewPlayer());
    std::mutex mutex;
    std::vector<Sent> sent;
    std::atomic<int> taken{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int t = 0; t < Threads; ++t) {
        load.emplace_back([&, t] {
            for (std::int64_t n = 1; !stop; ++n) {
                Sent s = Send(players[static_cast<size_t>(t)],
                              Numbered(Rounds()[static_cast<size_t>(n) % Rounds().size()], n));
                if (s.status == 200) ++taken;
                std::lock_guard lock(mutex);
                sent.push_back(s);
                if (s.status == 0) return;  // the server is gone
            }
        });
    }
    while (taken < 12) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server->Kill9();
    stop = true;
    for (auto& t : load) t.join();

    int accepted = 0;
    for (const Sent& s : sent) {
        if (s.status != 200) continue;
        ++accepted;
        const Kept k = KeptOf(*redis, s.player);
        EXPECT_GE(k.last, s.round.round)
            << "round " << s.round.round << " of " << s.player.id << " was taken, then lost";
        EXPECT_GE(k.best, s.round.score);
    }
    EXPECT_GE(accepted, 12);
    // Each round that went without an answer is taken (or found taken) when sent again, and then every
    // player's best is on the board.
    StartServer();
    for (const Sent& s : sent) {
        if (s.status == 200) continue;
        HttpAnswer a = Http("POST", server->Url("/v1/rounds"), RoundBody(s.player, s.round));
        EXPECT_EQ(a.status, 200) << a.body;
        EXPECT_TRUE(Json(a)["status"] == "accepted" || Json(a)["status"] == "duplicate") << a.body;
        EXPECT_GE(KeptOf(*redis, s.player).best, s.round.score);
    }
}

TEST_F(Durability, KillingRedisLosesAtMostTheLastSecondAndTheBoardSurvivesARestart) {
    std::vector<Sent> early, late;
    for (int i = 0; i < 3; ++i) {
        const Player p = NewPlayer();
        early.push_back(Send(p, Numbered(Rounds()[static_cast<size_t>(i)], 1)));
        ASSERT_EQ(early.back().status, 200);
    }
    const std::string board = Http("GET", server->Url("/v1/boards/all/top?n=100")).body;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // more than the second between syncs
    for (int i = 0; i < 2; ++i) {
        const Player p = NewPlayer();
        late.push_back(Send(p, Numbered(Rounds()[static_cast<size_t>(i)], 1)));
    }
    const auto killed = std::chrono::steady_clock::now();
    redis->Kill9();

    // Without its Redis the server says so, and takes nothing.
    EXPECT_EQ(Http("GET", server->Url("/health")).status, 503);
    HttpAnswer refused = Http("POST", server->Url("/v1/players"), "{}");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(Json(refused)["reason"], "store_unavailable");
    EXPECT_EQ(Http("GET", server->Url("/v1/boards/all/top")).status, 503);

    ASSERT_TRUE(redis->Start());
    ASSERT_TRUE(WaitHealthy(*server));
    for (const Sent& s : early) {
        ASSERT_LT(s.answered, killed - std::chrono::seconds(1));
        EXPECT_EQ(KeptOf(*redis, s.player).last, 1) << "taken more than a second before Redis died, and lost";
        EXPECT_EQ(KeptOf(*redis, s.player).best, s.round.score);
    }
    EXPECT_EQ(Http("GET", server->Url("/v1/boards/all/top?n=100")).status, 200);
    // The board has the early rounds as before; the late ones may be there too, but nothing else.
    json before = json::parse(board), after = Json(Http("GET", server->Url("/v1/boards/all/top?n=100")));
    EXPECT_GE(after["players"].get<int>(), before["players"].get<int>());
    EXPECT_LE(after["players"].get<int>(), before["players"].get<int>() + static_cast<int>(late.size()));
    for (const auto& e : before["entries"]) {
        bool found = false;
        for (const auto& f : after["entries"])
            found |= f["player"] == e["player"] && f["score"] == e["score"];
        EXPECT_TRUE(found) << e;
    }

    // A clean stop of Redis (its file synced as it goes) keeps everything, the last round too.
    const Player last = NewPlayer();
    ASSERT_EQ(Send(last, Numbered(Rounds()[2], 1)).status, 200);
    const std::string full = Http("GET", server->Url("/v1/boards/all/top?n=100")).body;
    redis->Stop();
    ASSERT_TRUE(redis->Start());
    ASSERT_TRUE(WaitHealthy(*server));
    EXPECT_EQ(Http("GET", server->Url("/v1/boards/all/top?n=100")).body, full);
}

// Stopped (SIGTERM) while rounds are on their way and being played, the server ends cleanly: the rounds
// in flight are answered or cut off, never taken half.
TEST_F(Durability, StoppingTheServerMidLoadEndsItCleanly) {
    std::vector<Player> players;
    for (int i = 0; i < 4; ++i) players.push_back(NewPlayer());
    std::atomic<int> answered{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int t = 0; t < 4; ++t)
        load.emplace_back([&, t] {
            for (std::int64_t n = 1; !stop; ++n)
                if (Send(players[static_cast<size_t>(t)],
                         Numbered(Rounds()[static_cast<size_t>(n) % Rounds().size()], n))
                        .status == 0)
                    return;
                else
                    ++answered;
        });
    while (answered < 8) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const int status = server->Stop();
    stop = true;
    for (auto& t : load) t.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << server->Output();
    for (const Player& p : players) {
        const Kept k = KeptOf(*redis, p);
        EXPECT_EQ(k.best >= 0, k.last > 0) << "a round taken without its board, or the other way round";
    }
}

// A replay over its time limit stops its worker; the round is refused, and the next worker plays on.
TEST_F(Durability, AReplayOverItsTimeLimitIsRefusedAndItsWorkerReplaced) {
    server->Stop();
    StartServer({"--replay-time-limit", "1"});
    const Player p = NewPlayer();
    HttpAnswer a = Http("POST", server->Url("/v1/rounds"), RoundBody(p, Numbered(Rounds()[3], 1)));
    EXPECT_EQ(a.status, 422) << a.body;
    EXPECT_EQ(Json(a)["reason"], "replay_failed");
    EXPECT_NE(Json(a)["detail"].get<std::string>().find("longer than 1 ms"), std::string::npos) << a.body;
    EXPECT_TRUE(WaitHealthy(*server));
    EXPECT_EQ(KeptOf(*redis, p).last, 0);
    EXPECT_EQ(server->Stop(), 0);
}
