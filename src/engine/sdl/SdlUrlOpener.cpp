#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlUrlOpener::OpenWebLink(const std::string& url) {
    // SDL cannot tell whether a browser showed the page; it reports only that it could not ask.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace engine
