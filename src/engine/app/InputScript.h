#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ScriptAction.h"
#include "engine/core/Vector2.h"

namespace engine {

// Reads an input script: one action a line, "<seconds> <action> [args]", '#' starts a comment, blank
// lines are skipped. Actions: "click X Y" (pointer down in that frame, up in the next), "down X Y",
// "up X Y", "move X Y", "key NAME" (pressed in that frame and released in the next; names as KeyName
// writes them: t, 1, space, escape, f11), "quit". X and Y are window pixels of the default 540×960
// window, origin top left; in a window of another size they land on the same spot of the game's view.
// Times may not go backwards.
class InputScript {
  public:
    static constexpr float referenceWidth = 540, referenceHeight = 960;

    // The actions in time order; on the first bad line returns false with "script:LINE: reason".
    static bool Parse(std::string_view text, std::vector<ScriptAction>& actions, std::string& error);

    // A script point (pixels of the default window) on today's window (engine::Screen), where the game's
    // view is scaled to fit, letterboxed or pillarboxed; and back.
    static Vector2 ToWindow(Vector2 scriptPoint);
    static Vector2 FromWindow(Vector2 windowPoint);
};

}  // namespace engine
