#include "data/UtcClock.h"

#include "engine/core/WallClock.h"

std::int64_t UtcClock::NowTicks() {
    if (const Source& s = source()) return s();
    // The game's calendar clock: the system's, or in a deterministic run one that moves with its frames.
    return UnixEpochTicks + engine::WallClock::UnixMicroseconds() * 10;
}

void UtcClock::SetSource(Source s) {
    source() = std::move(s);
}

UtcClock::Source& UtcClock::source() {
    static Source current;
    return current;
}
