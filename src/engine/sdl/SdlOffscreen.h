#pragma once
#include <memory>

#include "engine/render/RendererChoice.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Window;

namespace engine {

// Real pixels without a display: SDL's software renderer drawing into a picture in memory, for
// --headless --screenshot and for tests that check what a frame looks like; with --renderer gl or gles2, an
// OpenGL renderer drawing for a window of SDL's offscreen video driver (Mesa draws it without a display).
// Also sets the screen size.
class SdlOffscreen {
  public:
    SdlOffscreen() = default;
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // False (and a log line) when SDL or the renderer cannot start. An accelerated renderer that cannot be
    // had gives way to the software one, with a warning.
    bool Open(int width, int height, RendererChoice choice = RendererChoice::Software);
    SdlRenderer& renderer() { return *pixels; }

  private:
    bool initialised = false;
    SDL_Window* window = nullptr;  // the offscreen driver's, for an accelerated renderer
    std::unique_ptr<SdlRenderer> pixels;
};

}  // namespace engine
