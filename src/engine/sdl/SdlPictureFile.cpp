#include "engine/sdl/SdlPictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/sdl/SdlPictureCopy.h"

namespace engine {

bool SdlPictureFile::Load(const std::string& path, Picture& picture) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Cannot read the picture " + path + ": " + IMG_GetError());
        return false;
    }
    bool ok = SdlPictureCopy::FromSurface(loaded, picture);
    SDL_FreeSurface(loaded);
    return ok;
}

}  // namespace engine
