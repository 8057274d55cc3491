/*
 * Tests how the main loop divides time between frames, rendering and sleeping, without a window or
 * real waiting. The fake host owns the clock: it moves only when the loop sleeps or renders, so
 * results are repeatable.
 */
#include "engine/app/AppLoop.h"

#include <gtest/gtest.h>

#include "engine/app/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/RecordingRenderer.h"

using namespace engine;

namespace {
// A window host on a fake clock: each render costs `renderCost` seconds, each pump `pumpCost`.
struct FakeWindowHost : Host {
    RecordingRenderer recorder;
    double clock = 0, renderCost = 0, slept = 0;
    // Events stop after this many pumps, so a loop that spins still ends.
    int pumps = 0, maxPumps = 1000;
    struct CountingRenderer : Renderer {
        FakeWindowHost* host = nullptr;
        int renders = 0;
        void Render(const DrawList&, const Camera*) override {
            ++renders;
            host->clock += host->renderCost;
        }
        bool Screenshot(const DrawList&, const Camera*, const std::string&) override { return false; }
    } counting;
    FakeWindowHost() { counting.host = this; }
    bool PumpEvents() override { return ++pumps <= maxPumps; }
    Renderer& renderer() override { return counting; }
    double Now() override { return clock; }
    // Moving the clock forward is what makes the next frame due.
    void Sleep(double s) override {
        slept += s;
        clock += s;
    }
    bool realTime() const override { return true; }
};

struct AppLoopTest : ::testing::Test {
    // Time is global and would carry over from the previous test.
    void SetUp() override { Time::Reset(); }
    Scene scene;
};
}  // namespace

TEST_F(AppLoopTest, RendersAfterEachFrameAndSleepsBetween) {
    FakeWindowHost host;
    AppLoop loop(scene, host, {0, 60, true});
    loop.Run();
    EXPECT_EQ(loop.framesRun(), 60);
    EXPECT_EQ(host.counting.renders, 60);
    // One second of frames took about one second of (slept) time: the loop did not spin.
    EXPECT_NEAR(host.clock, 59.0 / 60, 1e-6);
    EXPECT_LT(host.pumps, 200);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
}

TEST_F(AppLoopTest, SlowRendersRunUpToFourFramesThenResynchronise) {
    FakeWindowHost host;
    // 0.5 s at 60 frames a second.
    host.renderCost = 0.5;  // far behind: 30 frames owed after each render
    AppLoop loop(scene, host, {0, 21, true});
    loop.Run();
    EXPECT_EQ(loop.framesRun(), 21);
    // 1 frame at once, then 4 per render.
    EXPECT_EQ(host.counting.renders, 6);
    // 21 frames are 1 + 5 * 4. Each group of four leaves frames owed, which are dropped rather
    // than carried on.
    EXPECT_EQ(loop.resyncs(), 5);
}

TEST_F(AppLoopTest, FixedDtMakesEveryFrameExactlyThatLong) {
    FakeWindowHost host;
    AppLoop loop(scene, host, {0.25, 8, true});
    loop.Run();
    // 8 * 0.25, exact in binary.
    EXPECT_DOUBLE_EQ(Time::time(), 2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
}

TEST_F(AppLoopTest, ClosingTheWindowEndsTheRun) {
    FakeWindowHost host;
    host.maxPumps = 3;
    // No frame count ends this run, only the host.
    AppLoop loop(scene, host, {0, -1, true});
    loop.Run();
    EXPECT_LE(loop.framesRun(), 3);
}
