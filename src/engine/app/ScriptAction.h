#pragma once
#include "engine/core/Key.h"

namespace engine {

// One line of an input script: at `time` seconds since the run began, do `type`. Press and Release are
// one key's own changes (Key is both in one frame and the next); Window says that the points after it
// are pixels of a window of x by y pixels (until then, of the default 540×960 window).
struct ScriptAction {
    enum class Type { Click, Down, Up, Move, Key, Press, Release, Focus, Window, Quit };
    double time = 0;
    Type type = Type::Click;
    float x = 0, y = 0;  // window pixels of the script's window, origin top left; Window: its size
    Key key = Key::Unknown;
    bool focusIn = false;  // Focus: the window comes back (in) or goes away (out)
    int line = 0;          // where it stood in the file
};

}  // namespace engine
