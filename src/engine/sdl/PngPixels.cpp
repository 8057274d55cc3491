/*
 * Loads a picture through SDL_image, converts it to one fixed byte order and packs its rows
 * without gaps, so At can find a pixel from the width alone.
 */
#include "engine/sdl/PngPixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<PngPixels> PngPixels::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Warning("[PngPixels]Load(). " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    PngPixels out;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    // Copied row by row because a surface's pitch may be more than width × 4 bytes.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) +
                          static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        std::copy(row, row + s->w * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// No range check: x and y must lie within the picture. At width 10, (2, 1) reads from byte (10 +
// 2) × 4 = 48.
PngPixels::Rgba PngPixels::At(int x, int y) const {
    const std::uint8_t* p =
        rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
