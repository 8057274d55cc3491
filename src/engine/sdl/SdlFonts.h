#pragma once
#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's two faces, "bold" and "regular". They come from Debian's Nanum fonts (Hangul and Latin);
// assets/fonts/<face>.ttf overrides them when present, and a font file that cannot be opened gives way
// to the next one, so a broken file costs its face only its look, not its text. Each file is opened
// once and set to the pixel size asked (opening a font is slow; changing its size is not).
class SdlFonts {
  public:
    SdlFonts() = default;
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The face's font at that pixel size until the next call; nullptr when no file of that face can be
    // opened (said once in the log).
    TTF_Font* Get(const std::string& face, int pixelSize);
    // The font files a face may use, best first ("bold" or "regular"; anything else is "regular").
    static std::vector<std::string> FilesFor(const std::string& face);

  private:
    struct Font {
        TTF_Font* font = nullptr;  // nullptr: no file of the face opens
        int size = 0;
    };
    Font Open(const std::string& face);
    std::map<std::string, Font> faces;
};

}  // namespace engine
