#pragma once
#include "engine/core/Key.h"

namespace engine {

// One thing the player did, in window pixels of the game's view (origin top left), as a backend or an
// input script reports it. FocusLost: the window lost the keyboard focus or was minimised (on a phone,
// the app went to the background); FocusGained: it is back.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        TouchDown,
        TouchUp,
        TouchMove,
        FocusLost,
        FocusGained
    };
    Type type = Type::PointerMove;
    Key key = Key::Unknown;
    float x = 0, y = 0;
    int touchId = 0;
};

}  // namespace engine
