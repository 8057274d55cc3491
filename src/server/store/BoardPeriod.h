#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// One board of the leaderboard: a UTC day ("2026-05-06"), an ISO week ("2026-W19", Monday to Sunday in
// UTC) or all time ("all"). Its Redis key carries the whole name as its hash tag, so on a Cluster each
// board is one slot. A board's scores are composite: the score times 2^22 plus what orders equal scores
// (earlier first: seconds into the day or week; for all time, minutes since 2025-01-01), exact in a
// double for every score a round can make (below 2^31).
struct BoardPeriod {
    enum class Kind { Day, Week, AllTime };
    Kind kind = Kind::AllTime;
    std::string id;                // "2026-05-06", "2026-W19" or "all"
    std::int64_t start = 0;        // Unix seconds, inclusive (0 for all time)
    std::int64_t end = INT64_MAX;  // exclusive

    std::string Key() const;
    const char* KindName() const;
    bool ClosedAt(std::int64_t now) const { return now >= end; }

    static BoardPeriod Day(std::int64_t now);
    static BoardPeriod Week(std::int64_t now);
    static BoardPeriod AllTime();
    // "today", "week", "all", or the id of a day or a week; false for anything else or one that has not
    // begun at `now`.
    static bool Parse(std::string_view name, std::int64_t now, BoardPeriod& out);

    double Composite(std::int64_t score, std::int64_t at) const;
    static std::int64_t ScoreOf(double composite);
};

}  // namespace server
