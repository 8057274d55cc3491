#include "engine/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <system_error>

#include "engine/app/AppPaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

SdlFonts::~SdlFonts() {
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
}

std::string SdlFonts::FileFor(const std::string& face) {
    const bool bold = face == "bold";
    std::string own = AppPaths::Asset(std::string("fonts/") + (bold ? "bold" : "regular") + ".ttf");
    if (Exists(own)) return own;
    const std::string nanum = "/usr/share/fonts/truetype/nanum/";
    const char* const boldFiles[] = {"NanumSquareRoundB.ttf", "NanumGothicBold.ttf", "NanumSquareB.ttf"};
    const char* const regularFiles[] = {"NanumSquareRoundR.ttf", "NanumGothic.ttf", "NanumSquareR.ttf"};
    for (const char* file : bold ? boldFiles : regularFiles)
        if (Exists(nanum + file)) return nanum + file;
    return {};
}

TTF_Font* SdlFonts::Get(const std::string& face, int pixelSize) {
    auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::string file = FileFor(face);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !missing.count(face)) {
        missing[face] = file;
        Log::Error(file.empty() ? "No font for the face \"" + face + "\": install fonts-nanum"
                                : "Cannot open the font " + file + ": " + TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts[key] = font;
    return font;
}

}  // namespace engine
