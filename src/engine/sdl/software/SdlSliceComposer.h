#pragma once
#include <cstdint>
#include <vector>

#include "engine/sdl/SdlSliceCut.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Puts a 9-slice picture together into a texture of its own, the nine pieces cut from the picture and
// stretched into place once, so a sliced button or panel is then drawn as one plain copy. Drawing the
// pieces one by one every frame makes a software renderer resample each of them through temporary
// pictures; the texture made here holds the same pixels those draws would blend, before they are tinted.
class SdlSliceComposer {
  public:
    using Cut = SdlSliceCut;

    // The pieces of `picture` put together in the top left cut.width() × cut.height() pixels of `into`, a
    // texture Compose made at least that large, or of a new texture of that size when `into` is nullptr;
    // nullptr when the renderer cannot draw into a texture. The picture is left untinted and not
    // blending (whoever draws it sets its blend mode).
    static SDL_Texture* Compose(SDL_Renderer* renderer, SDL_Texture* picture, const Cut& cut,
                                SDL_Texture* into = nullptr);
    // The pieces of `pixels` (ARGB rows of `width`) put together by the processor into `out` (ARGB rows of
    // cut.width()), each stretched bilinearly within itself: a pulse's poses, put together every frame,
    // without SDL setting a blit up anew (and allocating) for each.
    static void ComposePixels(const std::uint32_t* pixels, int width, int height, const Cut& cut,
                              std::vector<std::uint32_t>& out);
};

}  // namespace engine
