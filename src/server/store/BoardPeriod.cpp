/*
 * Works out which board a moment or a name belongs to, and packs a score and its time into one
 * sortable number. Day and Week floor the moment to a UTC day first, and the week then steps back
 * to its Monday. Parse sends dated names through the same two methods, so a parsed board has the
 * id and bounds of one made from the clock. Composite and ScoreOf are inverses for the score and
 * must share one TieRange.
 */
#include "server/store/BoardPeriod.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace server {
namespace {

using namespace std::chrono;
constexpr std::int64_t Day = 86400;
constexpr std::int64_t TieRange = std::int64_t{1} << 22;
constexpr std::int64_t AllTimeEpoch = 1735689600;  // 2025-01-01 00:00 UTC

sys_days DayOf(std::int64_t now) {
    // Integer division rounds toward zero, so times before 1970 are shifted to round down: -1
    // gives -86400 / 86400 = -1, the day before the epoch, not day 0.
    return sys_days(days(now >= 0 ? now / Day : (now - Day + 1) / Day));
}

std::int64_t Seconds(sys_days d) {
    return static_cast<std::int64_t>(d.time_since_epoch().count()) * Day;
}

// The Monday that begins the ISO week of a day, and the ISO year and week number.
sys_days MondayOf(sys_days d) {
    const weekday w{d};
    // Sunday is encoded as 0, so this gives the days since Monday: 0 for Monday (1), 6 for Sunday.
    return d - days((w.c_encoding() + 6) % 7);
}

void IsoWeek(sys_days d, int& isoYear, int& week) {
    // An ISO week belongs to the year of its Thursday. Monday 2024-12-30 has Thursday 2025-01-02,
    // one day after 1 January, so it is week 1 of 2025.
    const sys_days thursday = MondayOf(d) + days(3);
    const year_month_day ymd{thursday};
    isoYear = static_cast<int>(ymd.year());
    const sys_days jan1 = sys_days(ymd.year() / January / 1);
    week = static_cast<int>((thursday - jan1).count() / 7) + 1;
}

bool Digits(std::string_view text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::string BoardPeriod::Key() const {
    const char* prefix = kind == Kind::Day ? "d:" : kind == Kind::Week ? "w:" : "";
    return "{bd:" + std::string(prefix) + id + "}";
}

const char* BoardPeriod::KindName() const {
    return kind == Kind::Day ? "day" : kind == Kind::Week ? "week" : "all";
}

BoardPeriod BoardPeriod::Day(std::int64_t now) {
    const sys_days d = DayOf(now);
    const year_month_day ymd{d};
    char id[32];
    std::snprintf(id, sizeof id, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return {Kind::Day, id, Seconds(d), Seconds(d) + server::Day};
}

BoardPeriod BoardPeriod::Week(std::int64_t now) {
    const sys_days monday = MondayOf(DayOf(now));
    int isoYear = 0, week = 0;
    IsoWeek(monday, isoYear, week);
    char id[32];
    std::snprintf(id, sizeof id, "%04d-W%02d", isoYear, week);
    return {Kind::Week, id, Seconds(monday), Seconds(monday) + 7 * server::Day};
}

BoardPeriod BoardPeriod::AllTime() {
    return {Kind::AllTime, "all", 0, INT64_MAX};
}

bool BoardPeriod::Parse(std::string_view name, std::int64_t now, BoardPeriod& out) {
    BoardPeriod read;
    if (name == "today") {
        read = Day(now);
    } else if (name == "week") {
        read = Week(now);
    } else if (name == "all") {
        read = AllTime();
    } else if (name.size() == 10 && name[4] == '-' && name[7] == '-') {
        int y = 0, m = 0, d = 0;
        if (!Digits(name.substr(0, 4), y) || !Digits(name.substr(5, 2), m) || !Digits(name.substr(8, 2), d))
            return false;
        const year_month_day ymd{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
        // ok() turns away 2026-02-30, which the conversion to days would carry into March.
        if (!ymd.ok() || y < 2000) return false;
        read = Day(Seconds(sys_days(ymd)));
    } else if (name.size() == 8 && name[4] == '-' && name[5] == 'W') {
        int y = 0, w = 0;
        if (!Digits(name.substr(0, 4), y) || !Digits(name.substr(6, 2), w) || y < 2000 || w < 1 || w > 53)
            return false;
        // Week 1 is the one with 4 January in it.
        const sys_days jan4 = sys_days(year(y) / January / 4);
        // For 2026-W19, 4 January is in the week of Monday 2025-12-29, and 7 * 18 days later is
        // 2026-05-04.
        read = Week(Seconds(MondayOf(jan4) + days(7 * (w - 1))));
        if (read.id != name) return false;  // a week 53 of a year that has only 52
    } else {
        return false;
    }
    // `out` is written only on success; a board starting exactly at `now` is accepted.
    if (read.start > now) return false;
    out = std::move(read);
    return true;
}

double BoardPeriod::Composite(std::int64_t score, std::int64_t at) const {
    // The tie part is held within 0 to TieRange - 1, so it can't spill into the score. Score 5
    // gives 25165813 at 10 seconds and 25165803 at 20, so the earlier one ranks higher.
    std::int64_t into = kind == Kind::AllTime ? (at - AllTimeEpoch) / 60 : at - start;
    if (into < 0) into = 0;
    if (into >= TieRange) into = TieRange - 1;
    return static_cast<double>(score * TieRange + (TieRange - 1 - into));
}

std::int64_t BoardPeriod::ScoreOf(double composite) {
    return static_cast<std::int64_t>(std::floor(composite / static_cast<double>(TieRange)));
}

}  // namespace server
