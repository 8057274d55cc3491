#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Puts a 9-slice picture together into a texture of its own, the nine pieces cut from the picture and
// stretched into place once, so a sliced button or panel is then drawn as one plain copy. Drawing the
// pieces one by one every frame makes a software renderer resample each of them through temporary
// pictures; the texture made here holds the same pixels those draws would blend, before they are tinted.
class SdlSliceComposer {
  public:
    // Where the pieces come from (picture pixels) and where they go (pixels of the made texture, from 0):
    // columns x[0..3] and rows y[0..3] bound the three-by-three pieces.
    struct Cut {
        std::array<int, 4> sourceX{}, sourceY{}, x{}, y{};
        bool operator==(const Cut&) const = default;
        int width() const { return x[3]; }
        int height() const { return y[3]; }
    };

    // The pieces of `picture` put together in the top left cut.width() × cut.height() pixels of `into`, a
    // texture Compose made at least that large, or of a new texture of that size when `into` is nullptr;
    // nullptr when the renderer cannot draw into a texture. The picture is left untinted and not
    // blending (whoever draws it sets its blend mode).
    // The pieces of `pixels` (ARGB rows of `width`) put together by the processor into `out` (ARGB rows of
    // cut.width()), each stretched bilinearly within itself: a pulse's poses, put together every frame,
    // without SDL setting a blit up anew (and allocating) for each.
    static void ComposePixels(const std::uint32_t* pixels, int width, int height, const Cut& cut,
                              std::vector<std::uint32_t>& out);
    static SDL_Texture* Compose(SDL_Renderer* renderer, SDL_Texture* picture, const Cut& cut,
                                SDL_Texture* into = nullptr);
};

}  // namespace engine
