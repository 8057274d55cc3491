/*
 * Turns float colour channels into bytes for SDL, packed into one number or set as a texture's
 * mods.
 */
#include "engine/sdl/SdlTint.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::uint8_t SdlTint::Byte(float v) {
    // Clamped, then rounded to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

std::uint32_t SdlTint::Ink(Color c) {
    return (std::uint32_t{Byte(c.r)} << 24) | (std::uint32_t{Byte(c.g)} << 16) |
           (std::uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

void SdlTint::Apply(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

}  // namespace engine
