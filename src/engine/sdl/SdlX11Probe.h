#pragma once

struct SDL_Window;

namespace engine {

// Asks the X server itself about a window, where SDL only remembers what it last asked for. Without a
// window manager, or with one that ignores the request, SDL believes a full-screen switch happened
// that never did. Elsewhere (Wayland, other systems, a build without X11) every answer is "unknown".
class SdlX11Probe {
  public:
    // True on X11 with a window manager of today's kind (one that handles full-screen requests); false
    // when it is known that there is none; true when it cannot be known.
    static bool HasWindowManager(SDL_Window* window);
    // The size the window really has on the X server; false when it cannot be asked.
    static bool ActualSize(SDL_Window* window, int& width, int& height);
};

}  // namespace engine
