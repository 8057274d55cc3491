/*
 * Reads the calendar time from the system clock or, after FollowRunTime, from a fixed start plus
 * the unscaled run time passed since that call.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

std::int64_t WallClock::SystemUnixMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t WallClock::UnixMicroseconds() {
    if (!following) return SystemUnixMicroseconds();
    // With 2.0 s at the start and 2.5 s now, this adds 500000 microseconds.
    const double run = (Time::unscaledTime() - runTimeAtStart) * 1e6;
    return start + static_cast<std::int64_t>(std::llround(run));
}

std::int64_t WallClock::UnixSeconds() {
    const std::int64_t us = UnixMicroseconds();
    // Integer division rounds toward zero, so negatives are handled apart: -1500000 microseconds
    // gives -2, not -1.
    return us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000);
}

void WallClock::FollowRunTime(std::int64_t startMicroseconds) {
    following = true;
    start = startMicroseconds;
    runTimeAtStart = Time::unscaledTime();
}

void WallClock::UseSystemClock() {
    following = false;
}

}  // namespace engine
