#pragma once
#include <cstdint>
#include <functional>

// The UTC wall clock in ticks: 100-nanosecond units since 0001-01-01 00:00:00 UTC, the unit the save file
// keeps the last rewarded advertisement in. It reads engine::WallClock (which a deterministic run makes
// follow its frames); tests replace the clock with their own.
class UtcClock {
  public:
    using Source = std::function<std::int64_t()>;

    // Ticks of 1970-01-01 00:00:00 UTC.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
    // Ticks of 9999-12-31 23:59:59.9999999 UTC, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3155378975999999999LL;
    static constexpr std::int64_t TicksPerSecond = 10000000LL;

    static std::int64_t NowTicks();
    // Replaces the clock; an empty source restores the system clock.
    static void SetSource(Source source);
    // Whether a tick count names a moment between 0001-01-01 and the end of 9999.
    static bool IsRepresentable(std::int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }

  private:
    static Source& source();
};
