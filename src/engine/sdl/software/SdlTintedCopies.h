#pragma once
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A picture's copies with a colour multiplied into their pixels. A software renderer copies a picture
// drawn in its own colours several times faster than one it has to tint or fade on the way (its
// blending then goes pixel by pixel through a slow general path): a coin dyed orange, a label's ink, a
// score fading out are drawn from such a copy in white. A few copies are kept, the one drawn longest ago
// is painted over for a new colour (a fade rewrites one copy a frame, it makes none), and a colour that
// finds every copy already drawn this frame is left to the renderer's own tinting.
class SdlTintedCopies {
  public:
    // RGBA bytes of a tint: 0xRRGGBBAA.
    static std::uint32_t Key(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
    }
    static constexpr std::uint32_t white = 0xffffffffu;

    SdlTintedCopies() = default;
    ~SdlTintedCopies() { Clear(); }
    SdlTintedCopies(SdlTintedCopies&& other) noexcept;
    SdlTintedCopies& operator=(SdlTintedCopies&& other) noexcept;
    SdlTintedCopies(const SdlTintedCopies&) = delete;
    SdlTintedCopies& operator=(const SdlTintedCopies&) = delete;

    // A texture of `pixels` (ARGB rows of `width`) tinted by `tint`, for drawing in white this frame;
    // nullptr when no copy can be had. `scratch` holds the tinted pixels on their way (reused).
    SDL_Texture* For(SDL_Renderer* renderer, const std::uint32_t* pixels, int width, int height,
                     std::uint32_t tint, std::uint64_t frame, std::vector<std::uint32_t>& scratch);
    // The copy already holding the pixels in that tint, marked drawn this frame; nullptr when none does.
    SDL_Texture* Find(std::uint32_t tint, std::uint64_t frame);
    // Copies at least that large from the first (a number label's room): a longer number paints them over
    // rather than making them anew.
    void Reserve(int width, int height);
    // The pixels changed (a label's new number): every copy is painted again when next asked for.
    void Invalidate();
    void Clear();
    int size() const { return static_cast<int>(copies.size()); }

    // The tint applied to the pixels as SDL's own tinting does it.
    static void Tint(const std::uint32_t* from, std::uint32_t* to, std::size_t count, std::uint32_t tint);
    // A tint's tables, made once for many rows: SDL modulates each channel by the tint with a truncating
    // division by 255, done once for each of a channel's 256 values.
    class Dye {
      public:
        explicit Dye(std::uint32_t tint);
        void Apply(const std::uint32_t* from, std::uint32_t* to, std::size_t count) const;
        std::uint32_t Pixel(std::uint32_t p) const {
            return alpha[p >> 24] | red[(p >> 16) & 0xff] | green[(p >> 8) & 0xff] | blue[p & 0xff];
        }
        std::uint32_t tint() const { return ink; }

      private:
        std::uint32_t alpha[256], red[256], green[256], blue[256];
        std::uint32_t ink;
    };

  private:
    struct Copy {
        std::uint32_t tint = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        bool current = false;  // holds the tint of today's pixels
    };
    std::vector<Copy> copies;
    int width = 0, height = 0;
};

}  // namespace engine
