/*
 * Passes text to and from SDL's clipboard, logging a copy that fails.
 */
#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
    return false;
}

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    // Copied before SDL's buffer is freed; a null result becomes empty text.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace engine
