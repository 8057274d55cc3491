#pragma once
#include <cstdint>

#include "engine/core/Color.h"

struct SDL_Texture;

namespace engine {

// A colour as SDL takes it: bytes, the key a tinted copy is known by, a texture's colour and alpha mods.
class SdlTint {
  public:
    static std::uint8_t Byte(float channel);
    // 0xRRGGBBAA (SdlTintedCopies::Key).
    static std::uint32_t Ink(Color c);
    // The texture drawn in `c`: its colour and alpha mods.
    static void Apply(SDL_Texture* texture, Color c);
};

}  // namespace engine
