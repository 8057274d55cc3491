#pragma once
#include <string>
#include <string_view>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;
typedef struct hb_buffer_t hb_buffer_t;

namespace engine {

// Where SDL_ttf puts each character of a line: the same font file shaped by HarfBuzz at the same size and
// with the same (light) hinting as SDL_ttf does it. Numbers are laid out from these places without asking
// SDL_ttf, which shapes and rasterises every new string on the heap.
class SdlGlyphShaper {
  public:
    // A character followed by another: its pen advance, and where the next one sits off its pen (1/64 pixel).
    struct Pair {
        int advance = 0;
        int offset = 0;
    };

    SdlGlyphShaper() = default;
    ~SdlGlyphShaper();
    SdlGlyphShaper(const SdlGlyphShaper&) = delete;
    SdlGlyphShaper& operator=(const SdlGlyphShaper&) = delete;

    // Every character of `characters` followed by every one (pairs[a * (n + 1) + b]) and by nothing
    // (pairs[a * (n + 1) + n]), shaped at that pixel size; false when the file cannot be read.
    bool Pairs(const std::string& file, int pixelSize, std::string_view characters, std::vector<Pair>& pairs);

  private:
    struct Face {
        std::string file;
        FT_Face face = nullptr;
        hb_font_t* font = nullptr;
    };
    Face* Open(const std::string& file);

    FT_Library library = nullptr;
    std::vector<Face> faces;
    hb_buffer_t* buffer = nullptr;
};

}  // namespace engine
