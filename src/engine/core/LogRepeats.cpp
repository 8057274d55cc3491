/*
 * Compares each line with the last one written and counts a match instead of writing it.
 */
#include "engine/core/LogRepeats.h"

namespace engine {

void LogRepeats::Write(LogLevel level, std::string_view line, const Writer& out) {
    if (hasLast && level == lastLevel && line == last) {
        if (++repeats == Batch) Flush(out);
        return;
    }
    // Runs before lastLevel changes, so the count carries the level of the line it belongs to.
    Flush(out);
    out(level, line);
    hasLast = true;
    lastLevel = level;
    last.assign(line);
}

void LogRepeats::Flush(const Writer& out) {
    // The last line is kept, so the same line after a flush still counts as a repeat.
    if (repeats == 0) return;
    out(lastLevel, "\u2026 repeated " + std::to_string(repeats) + (repeats == 1 ? " time" : " times"));
    repeats = 0;
}

}  // namespace engine
