/*
 * Converts a surface to 32-bit ARGB and packs its rows into a Picture, leaving the caller's
 * surface to the caller.
 */
#include "engine/sdl/SdlPictureCopy.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool SdlPictureCopy::FromSurface(SDL_Surface* surface, Picture& picture) {
    if (!surface) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    // Row by row: the pitch may exceed width × 4 bytes, while the picture's rows follow without
    // gaps.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(argb->w)],
                    static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace engine
