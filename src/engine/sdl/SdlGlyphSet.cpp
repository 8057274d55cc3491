#include "engine/sdl/SdlGlyphSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {
constexpr std::size_t longest = 64;  // characters a composed line may have
constexpr std::uint32_t white = 0x00ffffffu;

// SDL_ttf's own picture of the text in white: the reference a set must match.
SDL_Surface* Rendered(TTF_Font* font, const char* text) {
    return TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, 0);
}
std::uint32_t PixelOf(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  y * s->pitch)[x];
}
}  // namespace

int SdlGlyphSet::IndexOf(char c) {
    const std::size_t at = characters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool SdlGlyphSet::Has(std::string_view text) const {
    if (glyphs.empty() || !Writes(text)) return false;
    return std::all_of(text.begin(), text.end(),
                       [this](char c) { return glyphs[static_cast<std::size_t>(IndexOf(c))].width >= 0; });
}

bool SdlGlyphSet::Writes(std::string_view text) {
    if (text.empty() || text.size() > longest) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return IndexOf(c) >= 0; });
}

bool SdlGlyphSet::Make(TTF_Font* font, int outline, const std::vector<SdlGlyphShaper::Pair>& pairs) {
    const std::size_t n = characters.size();
    if (!font || pairs.size() != n * (n + 1)) return false;
    places = pairs;
    glyphs.assign(n, {});
    lineHeight = 0;
    outlineWidth = outline;
    TTF_SetFontOutline(font, outline);
    // The line's height is the digits': a glyph of another height stands out of it.
    if (SDL_Surface* zero = Rendered(font, "0")) {
        lineHeight = zero->h;
        SDL_FreeSurface(zero);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char text[2] = {characters[i], '\0'};
        SDL_Surface* s = Rendered(font, text);
        // A glyph reaching left of its pen, or out of the line, is placed otherwise by SDL_ttf: left out.
        int minx = 0;
        const bool fits = s && s->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                          TTF_GlyphMetrics32(font, static_cast<Uint32>(characters[i]), &minx, nullptr,
                                             nullptr, nullptr, nullptr) == 0 &&
                          minx >= 0 && s->h == lineHeight;
        if (fits) {
            Glyph& g = glyphs[i];
            g.width = s->w;
            g.alpha.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    g.alpha[static_cast<std::size_t>(y * s->w + x)] =
                        static_cast<std::uint8_t>(PixelOf(s, x, y) >> 24);
        }
        if (s) SDL_FreeSurface(s);
    }
    // A sample with a comma and a pair that may be kerned, against SDL_ttf's picture of it.
    const char* sample = "1,740";
    SDL_Surface* reference = Rendered(font, sample);
    TTF_SetFontOutline(font, 0);
    if (!reference) {
        glyphs.clear();
        return false;
    }
    std::vector<std::uint32_t> mine;
    int w = 0, h = 0;
    bool ok = Compose(sample, mine, w, h) && reference->w == w && reference->h == h;
    for (int y = 0; ok && y < h; ++y)
        for (int x = 0; ok && x < w; ++x)
            ok = PixelOf(reference, x, y) == mine[static_cast<std::size_t>(y * w + x)];
    SDL_FreeSurface(reference);
    if (!ok) glyphs.clear();
    return ok;
}

int SdlGlyphSet::Layout(std::string_view text, std::array<int, 64>& columns) const {
    const int n = static_cast<int>(characters.size());
    int pen = 0, width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int a = IndexOf(text[i]);
        const int b = i + 1 < text.size() ? IndexOf(text[i + 1]) : n;
        const int offset =
            i > 0 ? places[static_cast<std::size_t>(IndexOf(text[i - 1]) * (n + 1) + a)].offset : 0;
        // As SDL_ttf: each glyph at the floor of its pen, the line as wide as its glyphs and as its last pen
        // with the outline on both sides.
        columns[i] = (pen + offset) >> 6;
        width = std::max(width, columns[i] + glyphs[static_cast<std::size_t>(a)].width);
        pen += places[static_cast<std::size_t>(a * (n + 1) + b)].advance;
    }
    return std::max(width, (pen >> 6) + 2 * outlineWidth);
}

bool SdlGlyphSet::Measure(std::string_view text, int& width, int& height) const {
    if (!Has(text)) return false;
    std::array<int, 64> columns{};
    width = Layout(text, columns);
    height = lineHeight;
    return width > 0;
}

bool SdlGlyphSet::Compose(std::string_view text, std::vector<std::uint32_t>& pixels, int& width,
                          int& height) const {
    if (!Has(text)) return false;
    std::array<int, 64> columns{};
    width = Layout(text, columns);
    height = lineHeight;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels.size() < size) pixels.resize(size);
    std::fill(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(size), white);
    // Coverage is or-ed where glyphs overlap, as SDL_ttf writes a line.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = glyphs[static_cast<std::size_t>(IndexOf(text[i]))];
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y * width + columns[i]);
            const std::uint8_t* from = g.alpha.data() + static_cast<std::size_t>(y * g.width);
            for (int x = 0; x < g.width && columns[i] + x < width; ++x)
                row[x] |= static_cast<std::uint32_t>(from[x]) << 24;
        }
    }
    return true;
}

}  // namespace engine
