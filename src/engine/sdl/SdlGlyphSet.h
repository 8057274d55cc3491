#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/sdl/SdlGlyphShaper.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The characters numbers are written with (a score, a balance, a countdown, "+ 25"), each rasterised once by
// SDL_ttf for one face, size and outline, and put side by side the way SDL_ttf lays a line out: a new
// number is then a few copies of glyph pixels into a buffer, with no shaping, no FreeType and no heap.
// The pixels are the ones SDL_ttf gives for the whole string; a glyph that would stand out of the line
// (a slash below it at some sizes) is left out, and a set that cannot match SDL_ttf at all (another
// shaping) says so when made and is not used.
class SdlGlyphSet {
  public:
    static constexpr std::string_view characters = "0123456789,.+-:%/x ";

    // Whether the text is a single line of those characters only.
    static bool Writes(std::string_view text);

    // Rasterises the characters with `font` at its current size with `outline`, placed by `pairs`
    // (SdlGlyphShaper::Pairs of `characters`), and checks a sample against SDL_ttf's own picture; false
    // when the set cannot stand in for SDL_ttf.
    bool Make(TTF_Font* font, int outline, const std::vector<SdlGlyphShaper::Pair>& pairs);

    // The text's picture as SDL_ttf draws it in white: ARGB rows of `width` into `pixels` (grown when too
    // small, else reused). False when a character is not in the set, or was left out of it.
    bool Compose(std::string_view text, std::vector<std::uint32_t>& pixels, int& width, int& height) const;
    // The size Compose gives the text, without drawing it.
    bool Measure(std::string_view text, int& width, int& height) const;

  private:
    bool Has(std::string_view text) const;
    struct Glyph {
        int width = 0;                    // of SDL_ttf's picture of the character alone
        std::vector<std::uint8_t> alpha;  // its coverage, rows of `width`
    };
    static int IndexOf(char c);
    // Each glyph's pixel column (0 for the first) and the line's width.
    int Layout(std::string_view text, std::array<int, 64>& columns) const;

    std::vector<Glyph> glyphs;
    std::vector<SdlGlyphShaper::Pair> places;
    int lineHeight = 0;
    int outlineWidth = 0;
};

}  // namespace engine
