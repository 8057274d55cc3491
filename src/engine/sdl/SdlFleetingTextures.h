#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlGlyphSet;

// What an accelerated renderer draws fleeting numbers from (TextRun::fleeting: floating scores, a dozen
// afloat at once, a handful of numbers among them): a few pairs of textures (fill and outline), made ahead
// as large as the longest number, each holding one number of one look in white, tinted and faded as it is
// drawn. A number not held yet is put together from its face's glyphs into the pair drawn longest ago (not
// in this frame), so play makes no texture and rasterises nothing.
class SdlFleetingTextures {
  public:
    struct Held {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;  // holds the number only when it was asked with an outline
        int fillWidth = 0, fillHeight = 0, outlineWidth = 0, outlineHeight = 0;
    };

    explicit SdlFleetingTextures(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlFleetingTextures();
    SdlFleetingTextures(const SdlFleetingTextures&) = delete;
    SdlFleetingTextures& operator=(const SdlFleetingTextures&) = delete;

    // Makes the textures at least width × height now.
    void Reserve(int width, int height);
    // Once a frame, before drawing.
    void BeginFrame() { ++frame; }
    // The textures holding `text` as `fill` (and `outline`, when given) put it together; nullptr when it
    // cannot be put together, does not fit, or every pair is drawn this frame.
    const Held* For(std::string_view text, const SdlGlyphSet& fill, const SdlGlyphSet* outline);

    int pairs() const { return static_cast<int>(slots.size()); }

  private:
    struct Slot {
        Held held;
        std::string text;
        const SdlGlyphSet* fillSet = nullptr;
        const SdlGlyphSet* outlineSet = nullptr;
        std::uint64_t lastFrame = 0;
    };
    // Puts `text` together into the slot's textures; false when it does not fit.
    bool Fill(Slot& slot, std::string_view text, const SdlGlyphSet& fill, const SdlGlyphSet* outline);
    void Free();

    static constexpr std::size_t kept = 8;
    SDL_Renderer* renderer;
    std::vector<Slot> slots;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // a layer on its way to its texture
    std::uint64_t frame = 0;
};

}  // namespace engine
