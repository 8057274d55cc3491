#pragma once
#include <cstdint>

namespace engine {

// The calendar clock (UTC) as the game reads it. Normally the system's; in a deterministic run
// (--fixed-dt) it starts at the system's time and then moves only with the run's own frames, so what
// hangs on the time of day — the rewarded advertisement's ten minutes, the leaderboard's dates, a double
// click — plays out the same however fast or slow the machine runs the frames.
class WallClock {
  public:
    // Microseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t UnixMicroseconds();
    // Whole seconds since 1970-01-01 00:00:00 UTC (rounded down).
    static std::int64_t UnixSeconds();

    // From now on the clock reads `startMicroseconds` plus the run's unscaled time (Time::unscaledTime).
    static void FollowRunTime(std::int64_t startMicroseconds);
    // Back to the system's clock.
    static void UseSystemClock();
    static bool followsRunTime() { return following; }

    // The system's own clock, whatever the game's clock follows.
    static std::int64_t SystemUnixMicroseconds();

  private:
    static inline bool following = false;
    static inline std::int64_t start = 0;
    static inline double runTimeAtStart = 0;
};

}  // namespace engine
