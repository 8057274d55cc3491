#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Time.h"

using engine::Time;
using engine::WallClock;

// Following a run, the clock starts where it is told and moves by the frames' unscaled time only — a
// paused or slowed game (time scale 0) still moves it, and nothing else does; back on the system's
// clock it reads the system's time again.
TEST(WallClock, FollowsTheRunsOwnTimeAndComesBack) {
    Time::Reset();
    const std::int64_t start = 1'700'000'000'000'000LL;
    WallClock::FollowRunTime(start);
    EXPECT_EQ(WallClock::UnixMicroseconds(), start);
    for (int i = 0; i < 600; ++i) Time::BeginFrame(0.5f);
    EXPECT_EQ(WallClock::UnixMicroseconds(), start + 300'000'000LL);
    Time::SetTimeScale(0);
    Time::BeginFrame(0.25f);
    EXPECT_EQ(WallClock::UnixMicroseconds(), start + 300'250'000LL);
    EXPECT_EQ(WallClock::UnixSeconds(), 1'700'000'300LL);
    WallClock::UseSystemClock();
    EXPECT_LT(std::llabs(WallClock::UnixMicroseconds() - WallClock::SystemUnixMicroseconds()), 1'000'000LL);
    Time::Reset();
}
