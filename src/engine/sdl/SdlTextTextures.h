#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/TextRun.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlGlyphSet.h"
#include "engine/sdl/SdlGlyphShaper.h"
#include "engine/sdl/software/SdlTintedCopies.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Text rasterised by SDL_ttf, once per (face, pixel size, outline, alignment, string) and kept while it
// is drawn: unchanged text is never rasterised again. Glyphs are white; each colour a text is drawn in
// (its ink, its outline, its shadow, each step of a fade) is a copy with the colour in its pixels
// (SdlTintedCopies), which a software renderer copies several times faster than a texture it tints.
// Entries not drawn for a while are dropped.
//
// A label whose text is a number (a score, a balance, a countdown) changes it often: it keeps textures of
// its own, and each new number is put together from glyphs rasterised once (SdlGlyphSet) and copied into
// them, so play never waits on SDL_ttf nor touches the heap for it.
class SdlTextTextures {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;          // of the text (a label's own texture may be wider)
        std::vector<std::uint32_t> pixels;  // the text's white pixels, rows of `width`, for its copies
        SdlTintedCopies tinted;
    };
    struct Entry {
        std::string text;
        std::string face;
        int pixelSize = 0, outline = 0, align = 0, wrapWidth = 0;
        Texture fill, outlined;  // outlined: the glyphs grown by `outline` pixels on every side
        bool hasShadow = false;
        std::uint64_t lastUsed = 0;
    };

    // `copies`: tinted copies are made and the white pixels kept for them (SDL's software renderer); an
    // accelerated renderer tints as it draws, from textures sampled pixel for pixel.
    explicit SdlTextTextures(SDL_Renderer* renderer, bool copies = true)
        : renderer(renderer), copies(copies) {}
    ~SdlTextTextures();
    SdlTextTextures(const SdlTextTextures&) = delete;
    SdlTextTextures& operator=(const SdlTextTextures&) = delete;

    // The textures of the text; nullptr when the font is missing or the text empty. `align` is 0 left,
    // 1 centre, 2 right (how the lines of a text with line breaks line up); lines also break at
    // `wrapWidth` pixels unless it is 0.
    // `owner` (the label's run, or nullptr) lets a label that shows numbers keep textures of its own.
    Entry* Get(std::string_view text, const std::string& face, int pixelSize, int outline, int align,
               int wrapWidth = 0, bool shadow = false, const void* owner = nullptr);
    // The texture to draw `t` with in `tint` (SdlTintedCopies::Key): a copy holding the colour when one
    // can be had (`inked` is then true: draw it in white), else `t` itself for SDL to tint.
    SDL_Texture* Inked(Texture& t, std::uint32_t tint, bool& inked);
    // The digits of a face at a size (and outline), made when first asked for; nullptr when they cannot
    // stand in for SDL_ttf.
    const SdlGlyphSet* GlyphsFor(const std::string& face, int pixelSize, int outline);
    // Makes the digits of a face at a size (and outline) ahead, for a label that will show numbers.
    void PrepareDigits(const std::string& face, int pixelSize, int outline);
    // Makes a label's own textures ahead, as wide as `room` pixels at least (its box), for a label still
    // empty that will show numbers (a score popup's): its first number is then put together in them, as
    // it shows, with nothing made. A couple of labels of each look at most: a pool of labels of one look
    // (floating scores) shares textures as they go idle. nullptr when none is made.
    Entry* PrepareNumber(const std::string& face, int pixelSize, int outline, bool shadow, const void* owner,
                         int room);
    // Once per frame: forgets entries unused for a few seconds when there are many.
    void EndFrame();

    int rasterisations() const { return rasterised; }
    // Numbers put together from glyphs so far.
    int compositions() const { return composed; }
    // Labels' own number textures kept.
    int numberSlots() const { return static_cast<int>(slots.size()); }
    // Faces' digits made at a size so far.
    int glyphSetCount() const { return static_cast<int>(glyphSets.size()); }
    size_t size() const { return entries.size(); }

  private:
    // A label's own textures for its numbers at one face, size and outline.
    struct Slot {
        const void* owner = nullptr;
        std::string face;
        int pixelSize = 0, outline = 0;
        bool shadow = false;
        Entry entry;
        int capacity = 0;  // width of its textures
        std::uint64_t lastUsed = 0;
        bool Looks(const std::string& f, int size, int o, bool s) const {
            return pixelSize == size && outline == o && shadow == s && face == f;
        }
    };
    struct Glyphs {
        std::string face;
        int pixelSize = 0, outline = 0;
        bool usable = false;
        SdlGlyphSet set;
    };
    // `room` (made ahead for the label): the least width its textures are made with; it then takes no other
    // label's idle textures, which are theirs ahead as well.
    Entry* Number(std::string_view text, const std::string& face, int pixelSize, int outline, bool shadow,
                  const void* owner, int room = 0);
    // Puts the text into `t`, a texture of `capacity` pixels wide; false when it does not fit.
    bool Fill(const SdlGlyphSet& set, std::string_view text, Texture& t, int capacity);

    static std::uint64_t Key(std::string_view text, const std::string& face, int pixelSize, int outline,
                             int align, int wrapWidth, bool shadow);
    Texture Rasterise(TTF_Font* font, std::string_view text, int outline, int align, int wrapWidth);
    static void Free(Entry& e);

    SDL_Renderer* renderer;
    bool copies;
    SdlFonts fonts;
    std::unordered_multimap<std::uint64_t, Entry> entries;
    std::string scratch;  // a C string of the text for SDL_ttf, reused
    std::uint64_t frame = 0;
    int rasterised = 0;
    int composed = 0;
    SdlGlyphShaper shaper;
    std::deque<Glyphs> glyphSets;  // a deque: the sets handed out stay where they are as more are made
    std::vector<Slot> slots;
    std::vector<std::uint32_t> pixels;  // a number's picture on its way to its texture, reused
    std::vector<std::uint32_t> tintScratch;
};

}  // namespace engine
