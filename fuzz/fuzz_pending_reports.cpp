// The kept-reports file reader on any text: it must never crash, every report it takes names a
// configured leaderboard, and what it takes is written back and read again to the same reports, with
// none refused the second time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/LeaderboardConfig.h"
#include "platform/PendingReports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto read = PendingReports::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    for (const auto& report : read->reports) {
        bool configured = false;
        for (const auto& [name, id] : LeaderboardConfig::Leaderboards)
            configured |= id == report.leaderboardId;
        if (!configured) __builtin_trap();
    }
    auto again = PendingReports::FromJson(read->ToJson());
    if (!again || again->refused != 0 || again->reports != read->reports) __builtin_trap();
    return 0;
}
