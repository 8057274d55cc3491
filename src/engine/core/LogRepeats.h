#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Collapses a line written again and again at once (a wait that warns every frame) into the line
// itself, exactly as it came, and one count: "… repeated 59 times". The count is written when another
// line comes, at Flush, and every `Batch` repeats, so a line that never stops still shows it goes on.
class LogRepeats {
  public:
    using Writer = std::function<void(LogLevel, std::string_view)>;
    static constexpr std::uint64_t Batch = 3600;  // a minute of frames

    // Writes the line through `out`, or only counts it when it repeats the one before.
    void Write(LogLevel level, std::string_view line, const Writer& out);
    // Writes the count of repeats not yet told.
    void Flush(const Writer& out);

  private:
    bool hasLast = false;
    LogLevel lastLevel = LogLevel::Info;
    std::string last;
    std::uint64_t repeats = 0;
};

}  // namespace engine
