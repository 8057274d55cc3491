#include "server/replay/RoundReplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/BotRounds.h"

namespace {
std::vector<RoundRecord> BotRounds(std::uint32_t seed, long long frames, int width, int height) {
    const char* scratch = std::getenv("ICEBERRY_TEST_TMP");
    return PlayBotRounds(seed, frames, scratch && *scratch ? scratch : "/tmp", width, height);
}
}  // namespace

// The bot's rounds, played again from their records in a fresh game, end in the frame and with the score
// the game saw: the round's start (tap or key), its input and its random generator are all it depends on.
TEST(RoundReplay, TheBotsRoundsPlayAgainToTheirScores) {
    struct Session {
        std::uint32_t seed;
        int width, height;
    };
    int rounds = 0;
    // The window's size and shape move every tap's pixels: each round is played again in its own.
    for (Session session : {Session{3, 540, 960}, {11, 1080, 1920}, {35, 1366, 768}}) {
        const std::uint32_t seed = session.seed;
        for (const RoundRecord& round : BotRounds(seed, 30000, session.width, session.height)) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(rounds));
            ReplayOutcome out = RoundReplay::Play(round, round.coins);
            EXPECT_EQ(out.verdict, ReplayOutcome::Verdict::Played) << out.detail;
            EXPECT_EQ(out.score, round.score);
            EXPECT_EQ(out.endFrame, round.frames - 1);
            ++rounds;
        }
    }
    EXPECT_GE(rounds, 6);
}
