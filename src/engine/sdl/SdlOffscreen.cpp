/*
 * Starts SDL video without a display and leaves one renderer in pixels, drawing either for a
 * hidden OpenGL window or into a surface in memory. Open tries the window first when an
 * accelerated renderer is asked for, then falls through to the surface. The destructor undoes
 * whichever steps were reached.
 */
#include "engine/sdl/SdlOffscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlDriverChoice.h"

namespace engine {

SdlOffscreen::~SdlOffscreen() {
    // The renderer goes before its window and before SDL_Quit, since its destructor still calls
    // SDL.
    pixels.reset();
    if (window) SDL_DestroyWindow(window);
    if (initialised) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlOffscreen::Open(int width, int height, RendererChoice choice) {
    // No window on the screen, whatever the environment says: the offscreen driver's for OpenGL, else none.
    const bool accelerated = choice == RendererChoice::Gl || choice == RendererChoice::Gles2;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, accelerated ? "offscreen" : "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    // Set before the later steps, so the destructor shuts SDL down even when Open returns false
    // further on.
    initialised = true;
    IMG_Init(0);
    if (TTF_Init() != 0) Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    if (accelerated && SdlDriverChoice::PrepareWindow(choice)) {
        window = SDL_CreateWindow("Iceberry", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) pixels = SdlRenderer::ForOffscreenWindow(window, choice);
        if (!pixels) {
            Log::Warning(std::string("No OpenGL without a display here (") + SDL_GetError() +
                         "): drawing with the software renderer");
            if (window) SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
    // Also reached when PrepareWindow declines or the window's renderer failed.
    if (!pixels) pixels = SdlRenderer::ForSurface(width, height);
    if (!pixels) return false;
    Screen::SetSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

}  // namespace engine
