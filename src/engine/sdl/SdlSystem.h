#pragma once
#include <string>

#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemLanguage.h"

namespace engine {

// What SDL knows about the system: the per-user data folder, the preferred language and the platform.
class SdlSystem {
  public:
    // The per-user folder "ferrow/iceberry" under the user's data home ($XDG_DATA_HOME, else
    // ~/.local/share; SDL_GetPrefPath where the system has other rules); empty when there is none.
    // Application::Prepare makes it.
    static std::string DataFolder();
    // The language of the first preferred locale; English when the system names none.
    static SystemLanguage PreferredLanguage();
    static RuntimePlatform Platform();
    // A message box with the game's title that the player closes (nothing when no display is there).
    static void ShowError(const std::string& text);
    // Fills AppFacts with the platform and the system language.
    static void ReportFacts();
};

}  // namespace engine
