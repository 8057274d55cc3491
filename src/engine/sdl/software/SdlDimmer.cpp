#include "engine/sdl/software/SdlDimmer.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {
// (a × b) / 255 rounded down, as SDL's blended fill takes it, for t = a × b of two bytes: exact over
// that whole range, and without a division, so the compiler can do many at once.
inline unsigned Scaled(unsigned t) {
    return (t + 1 + (t >> 8)) >> 8;
}
}  // namespace

bool SdlDimmer::Supports(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 && f.Bmask == 0x000000FF &&
           (f.Amask == 0 || f.Amask == 0xFF000000) && SDL_BYTEORDER == SDL_LIL_ENDIAN;
}

bool SdlDimmer::Blend(SDL_Surface* surface, const SDL_Rect& area, SDL_Color colour, void* copy,
                      int copyPitch) {
    if (!surface || !surface->format || !Supports(*surface->format)) return false;
    const SDL_PixelFormat& f = *surface->format;
    SDL_Rect whole{0, 0, surface->w, surface->h}, box{};
    if (!SDL_IntersectRect(&area, &whole, &box)) return !copy;
    if (copy && !SDL_RectEquals(&box, &area)) return false;
    // SDL's blended fill: the colour is premultiplied by its alpha, and each byte of a pixel becomes
    // byte × (255 − alpha) / 255 + the colour's. An RGB888 pixel's unused byte comes out 0, an ARGB8888
    // pixel's alpha is covered as the colours are. In memory a pixel is blue, green, red, alpha.
    const unsigned a = colour.a, inva = 255 - a;
    const std::uint8_t add[4] = {
        static_cast<std::uint8_t>(colour.b * a / 255), static_cast<std::uint8_t>(colour.g * a / 255),
        static_cast<std::uint8_t>(colour.r * a / 255), static_cast<std::uint8_t>(f.Amask ? a : 0)};
    const std::uint8_t keep[4] = {0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(f.Amask ? 0xFF : 0)};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
#if defined(__GNUC__)
    // Four pixels at a time, each byte widened to 16 bits so its product with the alpha fits.
    typedef std::uint8_t Bytes __attribute__((vector_size(16)));
    typedef std::uint16_t Words __attribute__((vector_size(32)));
    Words addWords{}, keepWords{};
    for (int k = 0; k < 16; ++k) {
        addWords[k] = add[k % 4];
        keepWords[k] = keep[k % 4];
    }
    const auto scale = static_cast<std::uint16_t>(inva);
#endif
    for (int y = 0; y < box.h; ++y) {
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(box.y + y) * surface->pitch + box.x * 4;
        // The copy is written with the blend: no second pass over the view to read it back.
        std::uint8_t* to =
            copy ? static_cast<std::uint8_t*>(copy) + static_cast<std::ptrdiff_t>(y) * copyPitch : p;
        int left = box.w;
#if defined(__GNUC__)
        for (; left >= 4; left -= 4, p += 16, to += 16) {
            Bytes b;
            std::memcpy(&b, p, sizeof b);
            Words t = __builtin_convertvector(b, Words) * scale;
            t = (((t + 1 + (t >> 8)) >> 8) + addWords) & keepWords;
            b = __builtin_convertvector(t, Bytes);
            std::memcpy(p, &b, sizeof b);
            if (copy) std::memcpy(to, &b, sizeof b);
        }
#endif
        for (int i = 0; i < left * 4; ++i) {
            p[i] = static_cast<std::uint8_t>((Scaled(p[i] * inva) + add[i % 4]) & keep[i % 4]);
            to[i] = p[i];
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine
