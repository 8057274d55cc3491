#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/app/AppFacts.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "scenes/BoardSandboxScene.h"

namespace {
int CountLines(const std::string& trace, const std::string& ev) {
    int n = 0;
    for (size_t at = 0; (at = trace.find("\"ev\":\"" + ev + "\"", at)) != std::string::npos; ++at) ++n;
    return n;
}
}  // namespace

// A minute of the sandbox, played by nobody: rounds are lost and start again, and every line of the
// trace is one JSON object with the time, the frame and the event's name first.
TEST(BoardSandbox, AMinuteOfPlayRunsRoundsBackToBackAndTracesThem) {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(7);
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    {
        engine::Scene scene;
        BuildBoardSandboxScene(scene);
        for (int frame = 0; frame < 3600; ++frame) scene.Step(1 / 60.0f);
    }
    engine::Trace::Close();
    const int rounds = CountLines(trace, "Board.PlayGame");
    EXPECT_GE(rounds, 2);
    EXPECT_EQ(CountLines(trace, "Board.GameOverEvt"),
              rounds - 1 + (trace.rfind("Board.GameOverEvt") > trace.rfind("Board.PlayGame")));
    EXPECT_GT(CountLines(trace, "Board.Drop"), 100);
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        EXPECT_NE(line.find(",\"f\":"), std::string::npos) << line;
        EXPECT_NE(line.find(",\"ev\":\""), std::string::npos) << line;
        EXPECT_EQ(line.back(), '}') << line;
    }
}

// Behind the start-up splash the first round is laid out but holds still: nothing falls and the
// penguin stays put until the splash has gone, then play begins.
TEST(BoardSandbox, TheFirstRoundWaitsForTheSplash) {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(7);
    engine::AppFacts::SetSplashDone(false);
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    {
        engine::Scene scene;
        BuildBoardSandboxScene(scene);
        for (int frame = 0; frame < 120; ++frame) scene.Step(1 / 60.0f);
        EXPECT_EQ(CountLines(trace, "Board.PlayGame"), 1);
        const int dropsBehindSplash = CountLines(trace, "Board.Drop");
        EXPECT_LE(dropsBehindSplash, 1);
        engine::AppFacts::SetSplashDone(true);
        for (int frame = 0; frame < 120; ++frame) scene.Step(1 / 60.0f);
        EXPECT_GT(CountLines(trace, "Board.Drop"), dropsBehindSplash + 3);
    }
    engine::Trace::Close();
    engine::AppFacts::Reset();
}
