#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The leaderboard reports the database has not taken yet, as kept in a small JSON file beside it
// between runs, so a best score refused until the game ended is stored at the next start:
//   {"reports":[{"leaderboard":"iceberry.best_score","player":"ana","score":4321,"reportedAt":1798030800}]}
// Reading is strict: a report whose leaderboard is not configured or whose members are missing or of
// the wrong type is refused (and counted), the others are kept.
struct PendingReports {
    static constexpr std::string_view FileName = "leaderboards-pending";  // ".json" is added

    struct Report {
        std::string leaderboardId;
        std::string player;
        std::int64_t score = 0;
        std::int64_t reportedAt = 0;  // seconds since 1970-01-01 UTC
        bool operator==(const Report&) const = default;
    };

    std::vector<Report> reports;
    std::size_t refused = 0;  // reports of the read file that were not taken

    // Not a document at all (no object with a "reports" array): nothing.
    static std::optional<PendingReports> FromJson(std::string_view text);
    std::string ToJson() const;
};
