#include "platform/PendingReports.h"

#include <nlohmann/json.hpp>

#include "platform/LeaderboardConfig.h"

namespace {

using nlohmann::json;

bool IsConfiguredId(std::string_view id) {
    for (const auto& [name, configured] : LeaderboardConfig::Leaderboards)
        if (configured == id) return true;
    return false;
}

bool ReadInt64(const json& entry, const char* name, std::int64_t& out) {
    auto it = entry.find(name);
    if (it == entry.end()) return false;
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        out = it->get<std::int64_t>();
        return true;
    }
    // A non-negative integer is read as unsigned; it counts when it fits.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
        out = static_cast<std::int64_t>(it->get<std::uint64_t>());
        return true;
    }
    return false;
}

bool ReadString(const json& entry, const char* name, std::string& out) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<PendingReports> PendingReports::FromJson(std::string_view text) {
    // JSON never holds a NUL; the reader would stop there as if the text ended.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    auto list = doc.find("reports");
    if (list == doc.end() || !list->is_array()) return std::nullopt;
    std::optional<PendingReports> read(std::in_place);
    for (const json& entry : *list) {
        Report report;
        bool taken = entry.is_object() && ReadString(entry, "leaderboard", report.leaderboardId) &&
                     IsConfiguredId(report.leaderboardId) && ReadString(entry, "player", report.player) &&
                     ReadInt64(entry, "score", report.score) &&
                     ReadInt64(entry, "reportedAt", report.reportedAt);
        if (taken)
            read->reports.push_back(std::move(report));
        else
            ++read->refused;
    }
    return read;
}

std::string PendingReports::ToJson() const {
    json list = json::array();
    for (const Report& r : reports)
        list.push_back({{"leaderboard", r.leaderboardId},
                        {"player", r.player},
                        {"score", r.score},
                        {"reportedAt", r.reportedAt}});
    // A name that is not UTF-8 (the system's user name can be anything) is written with replacement
    // characters rather than failing the write.
    return json{{"reports", std::move(list)}}.dump(-1, ' ', false, json::error_handler_t::replace);
}
