#pragma once

#include <SDL_rect.h>

#include <cstdint>

struct SDL_Surface;

namespace engine {

// A picture with an alpha channel blended over a surface in memory by the processor, to the very pixels
// SDL's software renderer writes when it copies such a picture untinted with blending on. SDL takes a
// pixel at a time; here four go at once (eight where the processor has AVX2), and runs of clear or solid
// pixels are skipped or copied whole.
class SdlBlender {
  public:
    // Blends `width` × `height` ARGB pixels (rows `pitch` pixels apart) with their top left at (x, y)
    // over `surface` (a layout SdlDimmer supports), only within `clip`.
    static void Blend(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* pixels, int width,
                      int height, int pitch, int x, int y);
    // Copies them as they are (a picture with no transparent pixel, in the surface's own layout), as SDL's
    // copy does, but without the stores that bypass the cache: the frame's next pictures blend over it.
    static void Copy(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* pixels, int width,
                     int height, int pitch, int x, int y);
    // Whether eight pixels go at once where the processor can (the start has it so); false: four. The
    // setting before.
    static bool EightAtOnce(bool on);
    // One pixel: what SDL makes of `over` blended onto `under`.
    static std::uint32_t Pixel(std::uint32_t over, std::uint32_t under);
};

}  // namespace engine
