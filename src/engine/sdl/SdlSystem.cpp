/*
 * Answers what the engine needs to know from the host system, and shows its error box, through
 * methods that keep no state of their own. The data folder and the language are looked up afresh
 * on each call, with an empty path or English standing for no answer. ReportFacts is the step that
 * hands platform and language on to AppFacts.
 */
#include "engine/sdl/SdlSystem.h"

#include <SDL.h>

#include <cstring>

#include "engine/app/AppFacts.h"
#include "engine/app/UserFolders.h"
#include "engine/core/Log.h"

namespace engine {

std::string SdlSystem::DataFolder() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // SDL takes $XDG_DATA_HOME and $HOME as they are: a relative or empty one would put the data under
    // the working folder or at the root. The base-directory rules say otherwise.
    std::string base = UserFolders::DataHome();
    if (base.empty()) {
        Log::Warning("No per-user data folder: neither XDG_DATA_HOME nor HOME names an absolute path");
        return {};
    }
    // No separator at the end here, whereas SDL_GetPrefPath's path ends in one: whoever appends a
    // file name has to cope with both.
    return base + "/ferrow/iceberry";
#else
    char* path = SDL_GetPrefPath("ferrow", "iceberry");
    if (!path) {
        Log::Warning(std::string("No per-user data folder: ") + SDL_GetError());
        return {};
    }
    std::string out = path;
    SDL_free(path);
    return out;
#endif
}

void SdlSystem::ShowError(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Iceberry", text.c_str(), nullptr);
}

SystemLanguage SdlSystem::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::English;  // LANG=C or unset
    SystemLanguage language = SystemLanguage::English;
    if (locales[0].language)
        language =
            SystemLanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    // One block holds the list and its strings, so the language is worked out before it is freed.
    SDL_free(locales);
    return language;
}

RuntimePlatform SdlSystem::Platform() {
    const char* name = SDL_GetPlatform();
    if (std::strcmp(name, "Android") == 0) return RuntimePlatform::Android;
    if (std::strcmp(name, "iOS") == 0) return RuntimePlatform::IPhone;
    return RuntimePlatform::Other;
}

void SdlSystem::ReportFacts() {
    AppFacts::SetPlatform(Platform());
    AppFacts::SetSystemLanguage(PreferredLanguage());
}

}  // namespace engine
