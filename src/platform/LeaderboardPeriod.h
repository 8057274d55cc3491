#pragma once
#include <cstdint>

#include "platform/GameServicesPackage.h"

// Where a leaderboard's time scope begins, on the player's local calendar: today from local
// midnight, this week from Monday's midnight, all time from the beginning.
class LeaderboardPeriod {
  public:
    // Seconds since 1970-01-01 UTC, for `now` in the same units.
    static std::int64_t StartOf(LeaderboardTimeScope scope, std::int64_t now);
};
