/*
 * Turns script text into a time-ordered list of actions, and maps points between the script's
 * window and the real one. Parse cuts the text into lines, drops comments, splits the rest into
 * words and hands them to ReadAction, which fills one action or returns a reason. The window size
 * lives in Parse and goes to ReadAction by reference, so a "window" line changes the bounds that
 * later points are checked against. Both mapping functions take their fit from Screen at the
 * moment of the call, so they undo each other only while the screen keeps its size.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/DecimalText.h"
#include "engine/core/Format.h"
#include "engine/core/LogText.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// The words are views into the given line and stay valid only as long as the script text does.
// '\r' counts as a blank, so lines that end in "\r\n" split the same way.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The number must use up the whole word: "1.5s" is refused because reading stops before the "s".
// Infinity and NaN are refused too; a NaN would slip through the range checks below, since every
// ordered comparison with it is false.
bool ReadNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = DecimalText::Read(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Parses one line's words into the action; returns what is wrong or an empty string. `window` is the
// size the script's points are in, and a "window" line changes it.
std::string ReadAction(const std::vector<std::string_view>& w, ScriptAction& a, Vector2& window) {
    // w[0] exists because Parse skips lines without words.
    if (!ReadNumber(w[0], a.time) || a.time < 0)
        return "expected the time in seconds (a number of at least 0), got " + LogText::Quote(w[0]);
    if (w.size() < 2) return "missing the action after the time";
    std::string_view name = w[1];
    size_t args = w.size() - 2;
    using T = ScriptAction::Type;
    if (name == "click" || name == "down" || name == "up" || name == "move" || name == "window") {
        a.type = name == "click"  ? T::Click
                 : name == "down" ? T::Down
                 : name == "up"   ? T::Up
                 : name == "move" ? T::Move
                                  : T::Window;
        const char* values = a.type == T::Window ? " takes W H, got " : " takes X Y, got ";
        if (args != 2) return std::string(name) + values + std::to_string(args) + " values";
        double x = 0, y = 0;
        if (!ReadNumber(w[2], x) || !ReadNumber(w[3], y))
            return std::string(name) + (a.type == T::Window ? ": W and H" : ": X and Y") +
                   " must be numbers, got " + LogText::Quote(std::string(w[2]) + " " + std::string(w[3]));
        if (a.type == T::Window) {
            // The lower bound also keeps FitOfScreen from dividing by zero. The message spells out
            // the value of maxWindowSide, so the two must change together.
            if (x < 1 || y < 1 || x > InputScript::maxWindowSide || y > InputScript::maxWindowSide)
                return "window: W H must lie from 1 to 16384, got " +
                       LogText::Quote(std::string(w[2]) + " " + std::string(w[3]));
            window = {static_cast<float>(x), static_cast<float>(y)};
        } else if (x < 0 || y < 0 || x > window.x || y > window.y) {
            // The far edges count as inside: in a 540x960 window X 540 is accepted and 540.5 is
            // not.
            return std::string(name) + ": X Y must lie in the " + Format("{0}x{1}", window.x, window.y) +
                   " window, got " + LogText::Quote(std::string(w[2]) + " " + std::string(w[3]));
        }
        a.x = static_cast<float>(x);
        a.y = static_cast<float>(y);
        return {};
    }
    if (name == "key" || name == "keydown" || name == "keyup") {
        a.type = name == "key" ? T::Key : name == "keydown" ? T::Press : T::Release;
        if (args != 1)
            return std::string(name) + " takes one key name, got " + std::to_string(args) + " values";
        std::string keyName(w[2]);
        a.key = KeyFromName(keyName.c_str());
        if (a.key == Key::Unknown) return "unknown key " + LogText::Quote(keyName);
        return {};
    }
    if (name == "focus") {
        a.type = T::Focus;
        if (args != 1 || (w[2] != "in" && w[2] != "out"))
            return "focus takes in or out, got " +
                   (args == 1 ? LogText::Quote(w[2]) : std::to_string(args) + " values");
        a.focusIn = w[2] == "in";
        return {};
    }
    if (name == "quit") {
        a.type = T::Quit;
        if (args != 0) return "quit takes no values";
        return {};
    }
    return "unknown action " + LogText::Quote(name) +
           " (click, down, up, move, key, keydown, keyup, focus, window, quit)";
}

struct Fit {
    float scale, ox, oy;
};
// How a view of the script's window sits in today's window.
Fit FitOfScreen(Vector2 script) {
    const float w = Screen::width(), h = Screen::height();
    // The smaller ratio lets the whole view fit, and the spare room is split evenly on both sides.
    // A 540x960 script on a 1080x1080 screen gets min(2, 1.125) = 1.125, so the view is 607.5
    // wide, with ox 236.25 and oy 0.
    const float scale = std::min(w / script.x, h / script.y);
    return {scale, (w - script.x * scale) * 0.5f, (h - script.y * scale) * 0.5f};
}

}  // namespace

Vector2 InputScript::ToWindow(Vector2 p, Vector2 scriptWindow) {
    const Fit fit = FitOfScreen(scriptWindow);
    return {fit.ox + p.x * fit.scale, fit.oy + p.y * fit.scale};
}

Vector2 InputScript::FromWindow(Vector2 p, Vector2 scriptWindow) {
    const Fit fit = FitOfScreen(scriptWindow);
    // A screen with a zero side gives scale 0; the point then comes back unmapped instead of being
    // divided by zero.
    if (fit.scale <= 0) return p;
    return {(p.x - fit.ox) / fit.scale, (p.y - fit.oy) / fit.scale};
}

// A failure empties the list, so the caller never gets half a script. The error text is written
// only on failure.
bool InputScript::Parse(std::string_view text, std::vector<ScriptAction>& actions, std::string& error) {
    actions.clear();
    int lineNumber = 0;
    double last = 0;
    Vector2 window{referenceWidth, referenceHeight};
    size_t pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a byte-order mark some editors write
    // Position text.size() is still a line, the empty one after a final newline; empty text takes
    // this one pass and gives no actions.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptAction action;
        action.line = lineNumber;
        if (std::string why = ReadAction(words, action, window); !why.empty()) {
            error = "script:" + std::to_string(lineNumber) + ": " + why;
            actions.clear();
            return false;
        }
        // Equal times pass and keep the order of their lines.
        if (action.time < last) {
            error = "script:" + std::to_string(lineNumber) + ": time " + LogText::Escape(words[0]) +
                    " is before the previous line's";
            actions.clear();
            return false;
        }
        last = action.time;
        actions.push_back(action);
        if (end == text.size()) break;
    }
    return true;
}

}  // namespace engine
