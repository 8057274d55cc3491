#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace engine {

// Reads a PNG (or any picture SDL_image knows) into a Picture, so tests can look at a screenshot without
// SDL of their own.
class SdlPictureFile {
  public:
    // False (and a log line) when the file cannot be read as a picture.
    static bool Load(const std::string& path, Picture& picture);
};

}  // namespace engine
