#pragma once
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Reads a texture's pixels back, for a texture the renderer can draw into (SDL_TEXTUREACCESS_TARGET) or a
// software renderer's streaming one (SdlSoftwareOutput::Streaming):
// a picture's mirrored and tinted copies are made from its own pixels when first needed, instead of
// every picture keeping a second copy of its pixels in memory in case.
class SdlTextureReader {
  public:
    // The top left width × height pixels of `texture` as ARGB rows into `pixels`; false (and `pixels`
    // empty) when they cannot be read.
    static bool Read(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                     std::vector<std::uint32_t>& pixels);
    // Where a software renderer keeps the pixels of an ARGB texture made for streaming, `width` pixels a
    // row with nothing between rows: read there for as long as the texture lives, never copied. nullptr
    // for any other texture.
    static const std::uint32_t* Where(SDL_Texture* texture, int width);
};

}  // namespace engine
