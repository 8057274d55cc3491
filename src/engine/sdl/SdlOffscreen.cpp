#include "engine/sdl/SdlOffscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

SdlOffscreen::~SdlOffscreen() {
    pixels.reset();
    if (initialised) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlOffscreen::Open(int width, int height) {
    // No window: the dummy video driver, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    initialised = true;
    IMG_Init(0);
    if (TTF_Init() != 0) Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    pixels = SdlRenderer::ForSurface(width, height);
    if (!pixels) return false;
    Screen::SetSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

}  // namespace engine
