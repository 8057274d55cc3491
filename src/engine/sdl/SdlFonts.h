#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's two faces, "bold" and "regular", opened by SDL_ttf once per pixel size. They come from
// Debian's Nanum fonts (Hangul and Latin); assets/fonts/<face>.ttf overrides them when present.
class SdlFonts {
  public:
    SdlFonts() = default;
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // nullptr when no file of that face can be opened (said once in the log).
    TTF_Font* Get(const std::string& face, int pixelSize);
    // The font file used for a face ("bold" or "regular"; anything else is "regular"); empty for none.
    static std::string FileFor(const std::string& face);

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::string, std::string> missing;  // faces already reported
};

}  // namespace engine
