#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

#include "engine/sdl/software/SdlTintedCopies.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class SdlSoftwareOutput;

// A picture turned or scaled by the processor into one kept texture, for a software renderer: SDL's own
// turning copy goes through several temporary pictures on every draw (a flapping wing, a spinning tile,
// the segments of a skill's ring would allocate every frame), and so does its scaling copy (the poses of a
// bounce or a pulse, drawn from the picture at rest rather than kept at every size they pass through).
// The picture is sampled bilinearly, as SDL's smooth turning is, with the tint multiplied in, into pixels
// kept for it that grow to the largest turn drawn. Where the processor blends (SdlSoftwareOutput) they go
// straight into the frame; otherwise through a kept texture, written again for each draw (SDL runs what
// was queued with it first).
class SdlTurnedCopy {
  public:
    SdlTurnedCopy() = default;
    ~SdlTurnedCopy();
    SdlTurnedCopy(const SdlTurnedCopy&) = delete;
    SdlTurnedCopy& operator=(const SdlTurnedCopy&) = delete;

    // Draws `pixels` (ARGB rows of width × height) stretched over `at`, mirrored as asked, then turned
    // `degrees` clockwise about `centre` (relative to `at`), tinted by `tint` (0xRRGGBBAA). False when it
    // cannot (no texture to be had): the caller draws it another way.
    bool Draw(SDL_Renderer* renderer, const std::uint32_t* pixels, int width, int height, const SDL_FRect& at,
              double degrees, SDL_FPoint centre, bool flipX, bool flipY, std::uint32_t tint);

    // Draws `pixels` (ARGB rows of width × height) as they are at (x, y), tinted by `tint` on the way
    // (a floating score put together from glyphs anew each frame). False when it cannot.
    bool DrawTinted(SDL_Renderer* renderer, const std::uint32_t* pixels, int width, int height, int x, int y,
                    std::uint32_t tint);
    // Makes the pixels at least that large now (what the screens will draw), so none are made in play.
    bool Reserve(SDL_Renderer* renderer, int width, int height);
    // Where the processor blends what is drawn; nullptr: SDL does, from the texture.
    void SetOutput(SdlSoftwareOutput* to) { output = to; }

  private:
    // The dye of that tint: the last few are kept (a floating score's fill, outline and shadow each frame).
    const SdlTintedCopies::Dye& DyeFor(std::uint32_t tint);
    // The first `width` × `height` of the kept pixels, rows `width` apart, drawn at (x, y).
    bool Show(SDL_Renderer* renderer, int width, int height, int x, int y);
    SDL_Texture* texture = nullptr;
    int capacityWidth = 0, capacityHeight = 0;
    std::vector<std::uint32_t> pixels;
    SdlSoftwareOutput* output = nullptr;
    std::array<SdlTintedCopies::Dye, 4> dyes{
        SdlTintedCopies::Dye(SdlTintedCopies::white), SdlTintedCopies::Dye(SdlTintedCopies::white),
        SdlTintedCopies::Dye(SdlTintedCopies::white), SdlTintedCopies::Dye(SdlTintedCopies::white)};
    std::size_t nextDye = 0;
};

}  // namespace engine
