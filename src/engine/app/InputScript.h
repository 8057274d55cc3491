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
// writes them: t, 1, space, escape, f11), "keydown NAME" and "keyup NAME" (a key's own press and
// release), "focus in|out", "window W H", "quit". X and Y are window pixels, origin top left, of the
// default 540×960 window or of the W×H one the last "window" line names; in a window of another size
// they land on the same spot of the game's view. Times may not go backwards.
class InputScript {
  public:
    static constexpr float referenceWidth = 540, referenceHeight = 960;
    static constexpr float maxWindowSide = 16384;

    // The actions in time order; on the first bad line returns false with "script:LINE: reason".
    static bool Parse(std::string_view text, std::vector<ScriptAction>& actions, std::string& error);

    // A script point (pixels of a window of the given size, the default one unless told) on today's
    // window (engine::Screen), where the game's view is scaled to fit, letterboxed or pillarboxed; and
    // back. A window of today's size is the same point, exactly.
    static Vector2 ToWindow(Vector2 scriptPoint, Vector2 scriptWindow = {referenceWidth, referenceHeight});
    static Vector2 FromWindow(Vector2 windowPoint, Vector2 scriptWindow = {referenceWidth, referenceHeight});
};

}  // namespace engine
