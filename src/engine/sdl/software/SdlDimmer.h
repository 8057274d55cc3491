#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// A translucent colour blended over part of a picture in memory by the processor, to the very pixels SDL's
// software renderer writes for a blended fill of that colour. SDL blends such a fill one pixel at a time,
// several times slower, and a popup's dimmer covers the whole view.
class SdlDimmer {
  public:
    // SDL's 32-bit RGB888 and ARGB8888 (what windows and pictures in memory have): the layouts blended here.
    static bool Supports(const SDL_PixelFormat& format);
    // Blends `colour` (its alpha the cover's) over `area` of `surface`, clipped to the surface; false, and
    // nothing done, for a layout it does not support (SDL blends then). With `copy`, the blended rows of
    // the area also go there, `copyPitch` bytes apart: then the area must lie within the surface.
    static bool Blend(SDL_Surface* surface, const SDL_Rect& area, SDL_Color colour, void* copy = nullptr,
                      int copyPitch = 0);
};

}  // namespace engine
