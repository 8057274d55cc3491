#include "engine/core/LogRepeats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogLevel;
using engine::LogRepeats;

namespace {
struct Written {
    std::vector<std::string> lines;
    LogRepeats::Writer writer() {
        return [this](LogLevel level, std::string_view line) {
            lines.push_back(std::string(engine::Log::LevelName(level)) + " " + std::string(line));
        };
    }
};
}  // namespace

// A warning logged every frame comes out once, as it was, followed by how often it came again.
TEST(LogRepeats, ALineRepeatedAtOnceIsWrittenOnceAndCounted) {
    Written out;
    LogRepeats repeats;
    for (int i = 0; i < 60; ++i)
        repeats.Write(LogLevel::Warning, "Wait advertising initialize", out.writer());
    repeats.Write(LogLevel::Info, "Signed in", out.writer());
    repeats.Write(LogLevel::Info, "Signed in", out.writer());
    repeats.Write(LogLevel::Warning, "Signed in", out.writer());  // another level is another line
    repeats.Write(LogLevel::Info, "A", out.writer());
    repeats.Write(LogLevel::Info, "B", out.writer());
    repeats.Write(LogLevel::Info, "A", out.writer());  // only repeats one after the other collapse
    repeats.Flush(out.writer());
    repeats.Flush(out.writer());
    EXPECT_EQ(out.lines, (std::vector<std::string>{
                             "warning Wait advertising initialize",
                             "warning \u2026 repeated 59 times",
                             "info Signed in",
                             "info \u2026 repeated 1 time",
                             "warning Signed in",
                             "info A",
                             "info B",
                             "info A",
                         }));
}

// A line that never stops still shows that it goes on.
TEST(LogRepeats, AnEndlessRepeatIsCountedInBatches) {
    Written out;
    LogRepeats repeats;
    for (std::uint64_t i = 0; i <= 2 * LogRepeats::Batch + 5; ++i)
        repeats.Write(LogLevel::Warning, "stuck", out.writer());
    repeats.Flush(out.writer());
    const std::string batch = "warning \u2026 repeated " + std::to_string(LogRepeats::Batch) + " times";
    EXPECT_EQ(out.lines,
              (std::vector<std::string>{"warning stuck", batch, batch, "warning \u2026 repeated 5 times"}));
}
