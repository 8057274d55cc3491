#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>
#if defined(__linux__)
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
#if defined(__linux__)
// SDL hands a link to xdg-open in a process of its own and cannot see that it is not there (a desktop
// without one has nothing to open a browser with): the game looks for it first.
bool HasXdgOpen() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty() && ::access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}
#else
bool HasXdgOpen() {
    return true;
}
#endif
}  // namespace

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
    if (!HasXdgOpen()) {
        Log::Warning("Cannot open " + url + ": there is no xdg-open to hand it to a browser");
        return false;
    }
    // SDL cannot tell whether a browser showed the page; it reports only that it could not ask.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace engine
