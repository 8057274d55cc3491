#pragma once
#include "engine/render/Picture.h"

struct SDL_Surface;

namespace engine {

// Copies an SDL surface of any format into a Picture.
class SdlPictureCopy {
  public:
    static bool FromSurface(SDL_Surface* surface, Picture& picture);
};

}  // namespace engine
