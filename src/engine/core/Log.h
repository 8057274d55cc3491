#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log. Lines go to the platform log (standard error on the desktop) unless a sink is set;
// tests capture them with LogCapture. The platform log writes a line repeated at once only once and
// then how often it came ("… repeated 59 times"); a sink sees every line.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);
    // Writes out the count of a repeated line not yet told (the program calls it before it ends).
    static void Flush();

    // Replaces where lines go; an empty sink restores the platform log. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (the platform log only; a set sink sees every line).
    static void SetMinimumLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
