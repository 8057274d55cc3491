/*
 * Appends one action to the caller's string as a line of script, leaving the text already there
 * alone. Name picks the action's word and the switch in Append picks the values that follow it;
 * both must agree with what InputScript accepts.
 */
#include "engine/app/ScriptWriter.h"

#include <cstdio>

#include "engine/core/DecimalText.h"
#include "engine/core/Key.h"

namespace engine {
namespace {

void AppendFloat(std::string& out, float value) {
    char text[32];
    auto result = DecimalText::Shortest(text, text + sizeof text, value);
    // result.ptr marks the end of the digits, so no terminating zero is needed.
    out.append(text, result.ptr);
}

const char* Name(ScriptAction::Type type) {
    using T = ScriptAction::Type;
    switch (type) {
        case T::Click:
            return "click";
        case T::Down:
            return "down";
        case T::Up:
            return "up";
        case T::Move:
            return "move";
        case T::Key:
            return "key";
        case T::Press:
            return "keydown";
        case T::Release:
            return "keyup";
        case T::Focus:
            return "focus";
        case T::Window:
            return "window";
        case T::Quit:
            break;
    }
    return "quit";
}

}  // namespace

void ScriptWriter::Append(std::string& out, const ScriptAction& a) {
    using T = ScriptAction::Type;
    char time[40];
    // Rounds to four decimals: 1.23456 becomes "1.2346". Rounding cannot put a later time before
    // an earlier one, so lines written in time order still pass the reader's order check.
    std::snprintf(time, sizeof time, "%.4f ", a.time);
    out += time;
    out += Name(a.type);
    switch (a.type) {
        case T::Click:
        case T::Down:
        case T::Up:
        case T::Move:
        case T::Window:
            out += ' ';
            AppendFloat(out, a.x);
            out += ' ';
            AppendFloat(out, a.y);
            break;
        case T::Key:
        case T::Press:
        case T::Release:
            out += ' ';
            out += KeyName(a.key);
            break;
        case T::Focus:
            out += a.focusIn ? " in" : " out";
            break;
        case T::Quit:
            break;
    }
    out += '\n';
}

}  // namespace engine
