#pragma once
#include "engine/core/Key.h"

namespace engine {

// One line of an input script: at `time` seconds since the run began, do `type`.
struct ScriptAction {
    enum class Type { Click, Down, Up, Move, Key, Focus, Quit };
    double time = 0;
    Type type = Type::Click;
    float x = 0, y = 0;  // window pixels of the default 540×960 window, origin top left
    Key key = Key::Unknown;
    bool focusIn = false;  // Focus: the window comes back (in) or goes away (out)
    int line = 0;          // where it stood in the file
};

}  // namespace engine
