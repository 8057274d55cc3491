/*
 * Sets the local date back to midnight and converts it to seconds; all time, or a failed
 * conversion to local time, gives the smallest value.
 */
#include "platform/LeaderboardPeriod.h"

#include <ctime>
#include <limits>

std::int64_t LeaderboardPeriod::StartOf(LeaderboardTimeScope scope, std::int64_t now) {
    if (scope != LeaderboardTimeScope::Today && scope != LeaderboardTimeScope::Week)
        return std::numeric_limits<std::int64_t>::min();
    std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::numeric_limits<std::int64_t>::min();
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Sunday is 0, so Wednesday (3) goes back 9 % 7 = 2 days; mktime carries a day below 1 into
    // the previous month.
    if (scope == LeaderboardTimeScope::Week) local.tm_mday -= (local.tm_wday + 6) % 7;  // back to Monday
    local.tm_isdst = -1;  // let the calendar say whether that midnight was summer time
    return static_cast<std::int64_t>(std::mktime(&local));
}
