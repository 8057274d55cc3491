#pragma once
// A Redis and an iceberry-server of the tests' own, started once for a suite of tests and emptied
// before each (the server keeps nothing itself), and the bot's rounds to send to them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BotRounds.h"
#include "data/TempFolder.h"
#include "scores/RoundRecordJson.h"
#include "server/support/HttpCall.h"
#include "server/support/RedisProcess.h"
#include "server/support/ServerProcess.h"

namespace testsupport {

struct Player {
    std::string id, secret;
};

// The bot's rounds of one session, played once for the whole test program.
inline const std::vector<RoundRecord>& Rounds() {
    static const std::vector<RoundRecord> rounds = [] {
        const char* scratch = std::getenv("ICEBERRY_TEST_TMP");
        return PlayBotRounds(3, 20000, scratch && *scratch ? scratch : "/tmp");
    }();
    return rounds;
}

// A round numbered as the player's n-th.
inline RoundRecord Numbered(RoundRecord round, std::int64_t n) {
    round.round = n;
    return round;
}

inline std::string RoundBody(const Player& p, const RoundRecord& round) {
    return nlohmann::json{{"player", p.id}, {"secret", p.secret}, {"round", RoundRecordJson::Write(round)}}
        .dump();
}

inline nlohmann::json Json(const HttpAnswer& a) {
    return nlohmann::json::parse(a.body, nullptr, false);
}

class ScoreServerFixture : public ::testing::Test {
  protected:
    // The server's options beyond the Redis address (a suite may set its own before the first test).
    static std::vector<std::string>& ServerOptions() {
        static std::vector<std::string> options;
        return options;
    }
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>();
        redis = std::make_unique<RedisProcess>(folder->path());
        ASSERT_TRUE(redis->Start()) << "redis-server did not start";
        std::vector<std::string> options{"--redis", redis->address()};
        options.insert(options.end(), ServerOptions().begin(), ServerOptions().end());
        server = std::make_unique<ServerProcess>(folder->File("server.log"), options);
        ASSERT_TRUE(server->Start()) << "iceberry-server did not start";
    }
    static void TearDownTestSuite() {
        if (server) {
            EXPECT_EQ(server->Stop(), 0) << server->Output();
        }
        server.reset();
        redis.reset();
        folder.reset();
        ServerOptions().clear();
    }
    void SetUp() override { ASSERT_EQ(redis->Command({"FLUSHALL"}), "OK"); }

    static Player NewPlayer() {
        HttpAnswer a = Http("POST", server->Url("/v1/players"), "{}");
        EXPECT_EQ(a.status, 201) << a.body;
        auto j = Json(a);
        return {j.value("player", ""), j.value("secret", "")};
    }
    static HttpAnswer Send(const Player& p, const RoundRecord& round) {
        return Http("POST", server->Url("/v1/rounds"), RoundBody(p, round));
    }
    static HttpAnswer Get(const std::string& path) { return Http("GET", server->Url(path)); }

    static inline std::unique_ptr<TempFolder> folder;
    static inline std::unique_ptr<RedisProcess> redis;
    static inline std::unique_ptr<ServerProcess> server;
};

}  // namespace testsupport
