#pragma once
#include "engine/core/Key.h"

union SDL_Event;

namespace engine {

// Turns SDL's input events into engine::Input events. Positions are window pixels (SDL's window
// coordinates, origin top left; on a high-DPI display these are points, not framebuffer pixels), the
// same space as Screen::width()/height(). The mouse's left button is the primary pointer; on a touch
// screen SDL reports the first finger as that mouse too, and every finger also as a touch.
class SdlInput {
  public:
    // Queues what the event means for the game; false when it is not an input event.
    static bool Translate(const SDL_Event& event, float windowWidth, float windowHeight);
    static Key KeyFromScancode(int scancode);
    static Key KeyFromControllerButton(int button);
};

}  // namespace engine
