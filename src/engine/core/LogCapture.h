#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Collects every log line while it lives (tests read what the game logged).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return captured; }
    // How many lines hold the text (exactly, or as a part when partial is true).
    int Count(const std::string& text, bool partial = false) const;
    bool Contains(const std::string& text) const { return Count(text, true) > 0; }
    void Clear() { captured.clear(); }

private:
    std::vector<Line> captured;
    Log::Sink previous;
};

}  // namespace engine
