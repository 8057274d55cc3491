#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/TextRun.h"
#include "engine/sdl/SdlFonts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Text rasterised by SDL_ttf, once per (face, pixel size, outline, alignment, string) and kept while it
// is drawn: unchanged text is never rasterised again. Glyphs are white and coloured when drawn, so a
// colour change or a fade costs nothing. Entries not drawn for a while are dropped.
class SdlTextTextures {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Entry {
        std::string text;
        std::string face;
        int pixelSize = 0, outline = 0, align = 0, wrapWidth = 0;
        Texture fill, outlined;  // outlined: the glyphs grown by `outline` pixels on every side
        // The shadow's own copy of the outlined (or plain) glyphs: one texture drawn in two colours a
        // frame would make SDL's software renderer set up its copy again, twice a frame.
        Texture shadow;
        bool hasShadow = false;
        std::uint64_t lastUsed = 0;
    };

    explicit SdlTextTextures(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlTextTextures();
    SdlTextTextures(const SdlTextTextures&) = delete;
    SdlTextTextures& operator=(const SdlTextTextures&) = delete;

    // The textures of the text; nullptr when the font is missing or the text empty. `align` is 0 left,
    // 1 centre, 2 right (how the lines of a text with line breaks line up); lines also break at
    // `wrapWidth` pixels unless it is 0.
    const Entry* Get(std::string_view text, const std::string& face, int pixelSize, int outline, int align,
                     int wrapWidth = 0, bool shadow = false);
    // Once per frame: forgets entries unused for a few seconds when there are many.
    void EndFrame();

    int rasterisations() const { return rasterised; }
    size_t size() const { return entries.size(); }

  private:
    static std::uint64_t Key(std::string_view text, const std::string& face, int pixelSize, int outline,
                             int align, int wrapWidth, bool shadow);
    // The glyphs' texture, and a second one of the same pixels when `copy` is given.
    Texture Rasterise(TTF_Font* font, std::string_view text, int outline, int align, int wrapWidth,
                      Texture* copy = nullptr);
    static void Free(Entry& e);

    SDL_Renderer* renderer;
    SdlFonts fonts;
    std::unordered_multimap<std::uint64_t, Entry> entries;
    std::string scratch;  // a C string of the text for SDL_ttf, reused
    std::uint64_t frame = 0;
    int rasterised = 0;
};

}  // namespace engine
