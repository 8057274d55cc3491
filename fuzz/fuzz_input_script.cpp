// The input script reader on any text: it must never crash; a script it accepts is in time order with
// every point inside the default window, and a script it rejects says "script:LINE: reason" in one
// short line without a control byte, however long or strange the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptAction> actions;
    std::string error;
    if (!engine::InputScript::Parse(text, actions, error)) {
        if (error.rfind("script:", 0) != 0 || !actions.empty() || error.size() > 1024) __builtin_trap();
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
        return 0;
    }
    double last = 0;
    for (const auto& a : actions) {
        if (a.time < last || a.x < 0 || a.y < 0 || a.x > 540 || a.y > 960 || a.line < 1) __builtin_trap();
        if (a.type == engine::ScriptAction::Type::Key && a.key == engine::Key::Unknown) __builtin_trap();
        last = a.time;
    }
    return 0;
}
