/*
 * Hands out one shared font per face, opened on first use and resized on request. Get turns the
 * name into one of two keys, Open tries the files FilesFor lists until one opens, and the result
 * stays in the map until the destructor closes it, which must happen while SDL_ttf is still
 * running.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <system_error>

#include "engine/app/AppPaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const std::string regular = "regular";

bool Exists(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

SdlFonts::~SdlFonts() {
    for (auto& [face, f] : faces)
        if (f.font) TTF_CloseFont(f.font);
}

std::vector<std::string> SdlFonts::FilesFor(const std::string& face) {
    const bool bold = face == "bold";
    std::vector<std::string> files;
    std::string own = AppPaths::Asset(std::string("fonts/") + (bold ? "bold" : "regular") + ".ttf");
    if (Exists(own)) files.push_back(own);
    const std::string nanum = "/usr/share/fonts/truetype/nanum/";
    const char* const boldFiles[] = {"NanumSquareRoundB.ttf", "NanumGothicBold.ttf", "NanumSquareB.ttf"};
    const char* const regularFiles[] = {"NanumSquareRoundR.ttf", "NanumGothic.ttf", "NanumSquareR.ttf"};
    for (const char* file : bold ? boldFiles : regularFiles)
        if (Exists(nanum + file)) files.push_back(nanum + file);
    return files;
}

SdlFonts::Font SdlFonts::Open(const std::string& face) {
    const std::vector<std::string> files = FilesFor(face);
    std::string refused;
    for (const std::string& file : files) {
        // The size is set again before every use; 16 only opens it.
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), 16)) {
            if (!refused.empty()) Log::Error(refused + ": using " + file + " instead");
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            return {font, 16};
        }
        // Only the first refusal is kept, so the log names the preferred file.
        if (refused.empty()) refused = "Cannot open the font " + file + ": " + TTF_GetError();
    }
    Log::Error(files.empty() ? "No font for the face \"" + face + "\": install fonts-nanum"
                             : refused + ", nor any other font for the face \"" + face + "\"");
    return {};
}

TTF_Font* SdlFonts::Get(const std::string& face, int pixelSize) {
    const std::string& key = face == "bold" ? face : regular;
    auto it = faces.find(key);
    // A face that failed to open is stored too, so later calls return nullptr without trying the
    // files or logging again.
    if (it == faces.end()) it = faces.emplace(key, Open(key)).first;
    Font& f = it->second;
    if (!f.font) return nullptr;
    // The size is recorded only when SDL_ttf accepts it: a failed change gives nullptr, not a font
    // of the wrong size, and the next call tries again.
    if (f.size != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0) f.size = pixelSize;
    return f.size == pixelSize ? f.font : nullptr;
}

}  // namespace engine
