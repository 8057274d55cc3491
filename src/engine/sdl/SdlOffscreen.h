#pragma once
#include <memory>

#include "engine/sdl/SdlRenderer.h"

namespace engine {

// Real pixels without a display: SDL's software renderer drawing into a picture in memory, for
// --headless --screenshot and for tests that check what a frame looks like. Also sets the screen size.
class SdlOffscreen {
  public:
    SdlOffscreen() = default;
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // False (and a log line) when SDL or the renderer cannot start.
    bool Open(int width, int height);
    SdlRenderer& renderer() { return *pixels; }

  private:
    bool initialised = false;
    std::unique_ptr<SdlRenderer> pixels;
};

}  // namespace engine
