/*
 * Maps keys to names and back through one table indexed by the enum value, so both lists must keep
 * the same order. Name lookup is a linear, case-sensitive search.
 */
#include "engine/core/Key.h"

#include <cstring>

namespace engine {
namespace {
const char* const Names[] = {
    "unknown", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "space", "escape", "return",
    "tab", "backspace", "left", "right", "up", "down", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10",
    "f11", "f12", "lshift", "rshift", "lctrl", "rctrl", "lalt", "ralt", "pad_a", "pad_b", "pad_x", "pad_y",
    "pad_start", "pad_back", "pad_left", "pad_right", "pad_up", "pad_down", "pad_lb", "pad_rb"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(Names) / sizeof(Names[0]) == static_cast<size_t>(Key::Count), "one name per key");
}  // namespace

const char* KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? Names[i] : "unknown";
}

Key KeyFromName(const char* name) {
    if (!name) return Key::Unknown;
    // Index 0 can be skipped because "unknown" ends in Key::Unknown anyway.
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
        if (std::strcmp(Names[i], name) == 0) return static_cast<Key>(i);
    // Aliases work for reading only: KeyName gives "return" and "escape" back.
    if (std::strcmp(name, "enter") == 0) return Key::Return;
    if (std::strcmp(name, "esc") == 0) return Key::Escape;
    return Key::Unknown;
}

}  // namespace engine
