#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {
#if defined(__EMSCRIPTEN__)
// clang-format off
EM_JS(void, WritePageClipboard, (const char* text), {
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.warn("[page]Cannot copy to the clipboard: " + e); });
});
// clang-format on
#endif

// SDL 2.26 keeps a browser's clipboard text to itself: the page's own clipboard gets it too. The
// browser lets a page write there only soon after a tap or a key, which is when the game shares.
void CopyToPage([[maybe_unused]] const std::string& text) {
#if defined(__EMSCRIPTEN__)
    static bool told = false;
    if (!told) {
        told = true;
        Log::Info(
            "[SdlClipboard]In the browser sharing copies the text to the clipboard (the system's share "
            "sheet has no web form here)");
    }
    WritePageClipboard(text.c_str());
#endif
}
}  // namespace

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    CopyToPage(text);
    return true;
}

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    // Copied before SDL's buffer is freed; a null result becomes empty text.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace engine
