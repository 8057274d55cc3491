#pragma once
#include "engine/app/UrlOpener.h"

namespace engine {

// Opens links in the system's browser through SDL_OpenURL (which starts the desktop's opener with the
// link as one argument, never through a shell).
class SdlUrlOpener : public UrlOpener {
  protected:
    bool OpenWebLink(const std::string& url) override;
};

}  // namespace engine
