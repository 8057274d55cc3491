// The game's online leaderboard package against the real server and its Redis: it registers once and
// keeps who it is, sends every round in order, keeps rounds while the server is away and sends them
// later (none lost, none counted twice), registers again when the server forgot the player, sets a
// refused round aside, and lists the boards.
#include "platform/OnlineGameServices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/http/CurlHttpClient.h"
#include "platform/TempDataDir.h"
#include "server/support/ScoreServerFixture.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

class OnlineScores : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The bot's rounds first: its game sets the program's data folder and HTTP client as it runs.
        ASSERT_GE(Rounds().size(), 3u);
        folder = std::make_unique<TempFolder>();
        redis = std::make_unique<RedisProcess>(folder->path());
        ASSERT_TRUE(redis->Start());
    }
    static void TearDownTestSuite() {
        redis.reset();
        folder.reset();
    }
    void SetUp() override {
        ASSERT_EQ(redis->Command({"FLUSHALL"}), "OK");
        engine::CurlHttpClient::Options o;
        o.connectTimeoutMs = o.totalTimeoutMs = 5000;
        http = std::make_unique<engine::CurlHttpClient>(o);
        engine::HttpClient::SetDefault(http.get());
        StartServer();
    }
    void TearDown() override {
        engine::HttpClient::SetDefault(nullptr);
        server.reset();
    }
    void StartServer() {
        server = std::make_unique<ServerProcess>(folder->File("server-" + std::to_string(++started) + ".log"),
                                                 std::vector<std::string>{"--redis", redis->address()});
        ASSERT_TRUE(server->Start());
    }
    std::unique_ptr<OnlineGameServices> Services() {
        auto s = std::make_unique<OnlineGameServices>(server->Url(""));
        s->clock = [this] { return now; };
        s->UserLoginSucceeded.Add(this, [this] { ++signedIn; });
        s->UserLoginFailed.Add(this, [this] { ++failed; });
        return s;
    }
    // Frames of the game (the HTTP client's pump, the services' tick) until `done` or a deadline.
    template <class F>
    bool Play(OnlineGameServices& s, F done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            http->Pump();
            s.Tick();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::string Kept(const std::string& id, const char* field) {
        return redis->Command({"HGET", "{pl:" + id + "}", field});
    }
    int FilesIn(const std::string& dir, const std::string& stem) {
        int n = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            n += e.path().filename().string().rfind(stem, 0) == 0;
        return n;
    }

    static inline std::unique_ptr<TempFolder> folder;
    static inline std::unique_ptr<RedisProcess> redis;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<engine::CurlHttpClient> http;
    TempDataDir data;
    double now = 1000;
    int signedIn = 0, failed = 0, started = 0;
};

}  // namespace

TEST_F(OnlineScores, RegistersOnceAndSendsEveryRoundInOrderWithoutTellingItsSecret) {
    engine::LogCapture log;
    std::string id, secret;
    {
        auto s = Services();
        s->InitAndSignIn();
        ASSERT_TRUE(Play(*s, [&] { return signedIn == 1; }));
        EXPECT_TRUE(s->IsInitialized());
        id = s->identity().id;
        secret = s->identity().secret;
        for (int i = 0; i < 3; ++i) s->ReportRound(Rounds()[static_cast<size_t>(i)]);
        ASSERT_TRUE(Play(*s, [&] { return s->roundsKept() == 3; })) << log.lines().back().text;
        EXPECT_EQ(s->waiting(), 0);
        s->FlushFiles();
    }
    EXPECT_EQ(Kept(id, "l"), "3");
    EXPECT_EQ(FilesIn(data.path + "/online-rounds", "round-"), 0);
    // Who the player is stays in the data folder, for the player's eyes only; a new start signs in as the
    // same player without asking the server.
    struct stat info {};
    ASSERT_EQ(::stat((data.path + "/online-player.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto again = Services();
    again->InitAndSignIn();
    ASSERT_TRUE(Play(*again, [&] { return signedIn == 2; }));
    EXPECT_EQ(again->identity().id, id);
    EXPECT_EQ(again->identity().nextRound, 4);
    // One player on the server: its record and its rate window.
    EXPECT_EQ(redis->Command({"EVAL", "return #redis.call('KEYS', '{pl:*')", "0"}), "2");
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// The server away: rounds wait in the data folder, through a restart of the game too, and go out in
// order when it answers again; none is lost, none is counted twice.
TEST_F(OnlineScores, RoundsPlayedOfflineWaitAndGoLaterInOrder) {
    std::string id;
    {
        auto s = Services();
        s->InitAndSignIn();
        ASSERT_TRUE(Play(*s, [&] { return signedIn == 1; }));
        id = s->identity().id;
        server->Stop();
        s->ReportRound(Rounds()[0]);
        s->ReportRound(Rounds()[1]);
        Play(
            *s, [] { return false; }, 0.3);  // tries, finds nobody, waits
        EXPECT_EQ(s->waiting(), 2);
        s->FlushFiles();
        EXPECT_EQ(FilesIn(data.path + "/online-rounds", "round-"), 2);
    }
    StartServer();
    // The game again, a new start, pointed at the server's new address (its port is new).
    std::string text = TempFolder::ReadText(data.path + "/online-player.json");
    auto player = OnlinePlayer::FromJson(text);
    ASSERT_TRUE(player);
    player->server = server->Url("");
    { std::ofstream(data.path + "/online-player.json") << player->ToJson(); }
    auto s = Services();
    s->ReportRound(Rounds()[2]);
    ASSERT_TRUE(Play(*s, [&] { return s->roundsKept() == 3; })) << s->waiting();
    EXPECT_EQ(s->identity().id, id);
    EXPECT_EQ(Kept(id, "l"), "3");
    const auto best = std::max({Rounds()[0].score, Rounds()[1].score, Rounds()[2].score});
    EXPECT_EQ(std::stoll(redis->Command({"ZSCORE", "{bd:all}", id})) >> 22, best);
    s->FlushFiles();
    EXPECT_EQ(FilesIn(data.path + "/online-rounds", "round-"), 0);
}

TEST_F(OnlineScores, AServerThatForgotThePlayerGetsANewRegistrationAndTheRoundsGoOn) {
    auto s = Services();
    s->InitAndSignIn();
    ASSERT_TRUE(Play(*s, [&] { return signedIn == 1; }));
    const std::string first = s->identity().id;
    ASSERT_EQ(redis->Command({"FLUSHALL"}), "OK");
    s->ReportRound(Rounds()[0]);
    now += 100;  // past the wait after the refusal
    ASSERT_TRUE(Play(*s, [&] {
        now += 1;
        return s->roundsKept() == 1;
    }));
    EXPECT_NE(s->identity().id, first);
    EXPECT_EQ(Kept(s->identity().id, "l"), "1");
}

TEST_F(OnlineScores, ARefusedRoundIsSetAsideAndTheNextOneGoes) {
    auto s = Services();
    RoundRecord forged = Rounds()[0];
    forged.score += 1;
    s->ReportRound(forged);
    s->ReportRound(Rounds()[1]);
    ASSERT_TRUE(Play(*s, [&] { return s->roundsRefused() == 1 && s->roundsKept() == 1; }));
    s->FlushFiles();
    EXPECT_EQ(FilesIn(data.path + "/online-rounds", "refused-"), 1);
    EXPECT_EQ(FilesIn(data.path + "/online-rounds", "round-"), 0);
    EXPECT_EQ(Kept(s->identity().id, "l"), "2");
}

TEST_F(OnlineScores, TheBoardsArePagesOfTheServersWithThePlayersOwnRowMarked) {
    auto s = Services();
    s->ReportRound(Rounds()[0]);
    ASSERT_TRUE(Play(*s, [&] { return s->roundsKept() == 1; }));
    LeaderboardPage top, around;
    bool gotTop = false, gotAround = false;
    s->RequestPage("score", LeaderboardTimeScope::Today, LeaderboardView::Top, 10, [&](LeaderboardPage p) {
        top = p;
        gotTop = true;
    });
    s->RequestPage("score", LeaderboardTimeScope::AllTime, LeaderboardView::AroundMe, 10,
                   [&](LeaderboardPage p) {
                       around = p;
                       gotAround = true;
                   });
    ASSERT_TRUE(Play(*s, [&] { return gotTop && gotAround; }));
    ASSERT_EQ(top.rows.size(), 1u);
    EXPECT_EQ(top.rows[0].rank, 1);
    EXPECT_EQ(top.rows[0].score, Rounds()[0].score);
    EXPECT_TRUE(top.rows[0].isYou);
    EXPECT_EQ(top.rows[0].player, s->displayName());
    ASSERT_EQ(around.rows.size(), 1u);
    EXPECT_TRUE(around.rows[0].isYou);
    server->Stop();
    LeaderboardPage away;
    bool gotAway = false;
    s->RequestPage("score", LeaderboardTimeScope::Week, LeaderboardView::Top, 10, [&](LeaderboardPage p) {
        away = p;
        gotAway = true;
    });
    ASSERT_TRUE(Play(*s, [&] { return gotAway; }));
    EXPECT_EQ(away.state, LeaderboardPage::State::Unavailable);
}
