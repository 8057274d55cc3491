/*
 * Installs a sink that copies each line, and puts the previous sink back at destruction, so nested
 * captures must end in reverse order.
 */
#include "engine/core/LogCapture.h"

namespace engine {

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        // Copied because the view need not outlive the call.
        captured.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

int LogCapture::Count(const std::string& text, bool partial) const {
    int n = 0;
    for (const auto& line : captured)
        if (partial ? line.text.find(text) != std::string::npos : line.text == text) ++n;
    return n;
}

}  // namespace engine
