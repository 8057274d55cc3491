#include "util/WaitForSecondsAndCondition.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using engine::Routine;
using engine::Scene;
using engine::Time;

namespace {
// dt of 1/8 s is exact in binary, so frame counts come out without rounding.
constexpr float Dt = 0.125f;

struct Waiter : engine::Behaviour {
    bool paused = false;
    int checks = 0;
    int done = 0;
    Routine Wait(float seconds) {
        co_await WaitForSecondsAndCondition(seconds, [this] {
            ++checks;
            return !paused;
        });
        ++done;
    }
    Routine WaitPlain(float seconds) {
        co_await WaitForSecondsAndCondition(seconds);
        ++done;
    }
    // The named forms, for conditions that own something (here a share of `token`): what they hold is
    // released once, when the routine ends.
    Routine WaitNamed(float seconds, std::shared_ptr<int> token) {
        WaitForSecondsAndCondition wait(seconds, std::function<bool()>([this, token] {
                                            ++checks;
                                            return !paused && *token == 1;
                                        }));
        co_await wait;
        engine::WaitUntil until{[token] { return *token == 1; }};
        co_await until;
        ++done;
    }
    Routine WaitTwice(float seconds) {
        co_await WaitForSecondsAndCondition(seconds);
        ++done;
        co_await WaitForSecondsAndCondition(seconds);
        ++done;
    }
};

class WaitForSecondsAndConditionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        waiter = scene.CreateObject("waiter")->AddComponent<Waiter>();
    }
    void TearDown() override { Time::Reset(); }
    // Steps until the routine has finished `count` waits; returns the number of frames it took.
    int FramesUntilDone(int count = 1, int limit = 1000) {
        int frames = 0;
        while (waiter->done < count && frames < limit) {
            scene.Step(Dt);
            ++frames;
        }
        return frames;
    }
    Scene scene;
    Waiter* waiter = nullptr;
};
}  // namespace

TEST_F(WaitForSecondsAndConditionTest, ZeroSecondsEndsAtTheFirstCheckEvenWhenPaused) {
    waiter->paused = true;
    waiter->StartRoutine(waiter->Wait(0));
    EXPECT_EQ(waiter->done, 0);  // the first check is in the next frame
    EXPECT_EQ(FramesUntilDone(), 1);
    EXPECT_EQ(waiter->checks, 1);
}

TEST_F(WaitForSecondsAndConditionTest, PauseInTheMiddleStopsTheClock) {
    waiter->StartRoutine(waiter->Wait(2.0f));
    for (int i = 0; i < 8; ++i) scene.Step(Dt);  // 1 s of the 2 s
    waiter->paused = true;
    for (int i = 0; i < 80; ++i) scene.Step(Dt);  // 10 s paused
    EXPECT_EQ(waiter->done, 0);
    waiter->paused = false;
    EXPECT_EQ(FramesUntilDone(), 8);
    EXPECT_EQ(waiter->checks, 96);  // asked once a frame, also while paused and on the last check
}

TEST_F(WaitForSecondsAndConditionTest, WithoutConditionItIsAPlainWaitOfScaledTime) {
    Time::SetTimeScale(0.5f);
    waiter->StartRoutine(waiter->WaitPlain(1.0f));
    EXPECT_EQ(FramesUntilDone(), 16);
}

TEST_F(WaitForSecondsAndConditionTest, OvershootIsDroppedNotCarriedIntoTheNextWait) {
    // 0.3 s takes three frames of 0.125 s; carried over, the second wait would end a frame early.
    waiter->StartRoutine(waiter->WaitTwice(0.3f));
    EXPECT_EQ(FramesUntilDone(1), 3);
    EXPECT_EQ(FramesUntilDone(2), 3);
}

TEST(WaitForSecondsAndCondition, LastCheckLeavesZeroAndAnExactZeroEndsTheWait) {
    Time::Reset();
    Time::BeginFrame(Dt);
    WaitForSecondsAndCondition overshoot(0.3f);
    EXPECT_TRUE(overshoot.KeepWaiting());
    EXPECT_TRUE(overshoot.KeepWaiting());
    EXPECT_FALSE(overshoot.KeepWaiting());
    EXPECT_EQ(overshoot.seconds, 0.0f);

    WaitForSecondsAndCondition exact(0.25f);
    EXPECT_TRUE(exact.KeepWaiting());
    EXPECT_FALSE(exact.KeepWaiting());
    EXPECT_EQ(exact.seconds, 0.0f);
    Time::Reset();
}

TEST_F(WaitForSecondsAndConditionTest, NamedWaitsMayOwnWhatTheirConditionsNeedAndReleaseItOnce) {
    auto token = std::make_shared<int>(1);
    waiter->StartRoutine(waiter->WaitNamed(0.25f, token));
    EXPECT_GT(token.use_count(), 1);
    waiter->paused = true;
    scene.Step(Dt);
    waiter->paused = false;
    EXPECT_EQ(FramesUntilDone(), 3);  // two frames of time, then the second wait is asked the frame after
    EXPECT_EQ(waiter->checks, 3);
    EXPECT_EQ(token.use_count(), 1);
}
