#pragma once
#include <string>

#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemLanguage.h"

namespace engine {

// What SDL knows about the system: the per-user data folder, the preferred language and the platform.
class SdlSystem {
  public:
    // SDL_GetPrefPath("ferrow", "iceberry") (it creates the folder); empty when SDL cannot give one.
    static std::string DataFolder();
    // The language of the first preferred locale; English when the system names none.
    static SystemLanguage PreferredLanguage();
    static RuntimePlatform Platform();
    // Fills AppFacts with the platform and the system language.
    static void ReportFacts();
};

}  // namespace engine
