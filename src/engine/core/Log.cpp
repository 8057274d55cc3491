/*
 * Routes each line to the sink if one is set, otherwise through the level filter and the repeat
 * counter to standard error. The mutex covers only the platform path, so the sink and the minimum
 * level must not be changed while another thread logs.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/LogRepeats.h"

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

// The platform log is written from the game's thread and now and then from a worker's.
struct PlatformLog {
    std::mutex mutex;
    LogRepeats repeats;
    LogRepeats::Writer print = [](LogLevel level, std::string_view line) {
        std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(line.size()),
                     line.data());
    };
};
PlatformLog& Platform() {
    static PlatformLog* log = new PlatformLog;  // never destroyed: a line may come while the program ends
    return *log;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // Relies on LogLevel being declared in rising severity. A dropped line never reaches the
    // repeat counter, so it does not end a run of repeats.
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) return;
    PlatformLog& log = Platform();
    std::lock_guard lock(log.mutex);
    log.repeats.Write(level, line, log.print);
}

void Log::Flush() {
    PlatformLog& log = Platform();
    std::lock_guard lock(log.mutex);
    log.repeats.Flush(log.print);
}

Log::Sink Log::SetSink(Sink sink) {
    // Must come before the swap, so that a pending count follows its line in the platform log
    // before the new sink takes over.
    Flush();
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace engine
