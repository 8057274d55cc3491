#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"

namespace engine {

bool SdlUrlOpener::OpenWebLink(const std::string& url) {
    if constexpr (Platform::browser) {
        static bool told = false;
        if (!told) {
            told = true;
            Log::Info(
                "[SdlUrlOpener]In the browser links open in a new tab (there is no system browser to hand "
                "them to)");
        }
    }
    // SDL cannot tell whether a browser showed the page; it reports only that it could not ask.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace engine
