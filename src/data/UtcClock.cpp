#include "data/UtcClock.h"

#include <chrono>

std::int64_t UtcClock::NowTicks() {
    if (const Source& s = source()) return s();
    auto sinceUnix = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return UnixEpochTicks + sinceUnix.count() / 100;
}

void UtcClock::SetSource(Source s) {
    source() = std::move(s);
}

UtcClock::Source& UtcClock::source() {
    static Source current;
    return current;
}
