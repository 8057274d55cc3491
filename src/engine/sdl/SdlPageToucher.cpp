#include "engine/sdl/SdlPageToucher.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

bool SdlPageToucher::InShare(std::size_t bytes, std::size_t& from, std::size_t& to) const {
    const std::size_t end = next + share;
    if (bytes == 0 || offered + bytes <= next || offered >= end) return false;
    from = next > offered ? next - offered : 0;
    to = std::min(bytes, end - offered);
    return true;
}

void SdlPageToucher::Touch(void* at, std::size_t from, std::size_t to) {
    auto* bytes = static_cast<volatile unsigned char*>(at);
    // The first byte of each page of the share, from the start of the memory: every page it spans.
    for (std::size_t i = (from + PageBytes - 1) / PageBytes * PageBytes; i < to; i += PageBytes) {
        bytes[i] = bytes[i];
        ++pagesTouched;
    }
}

void SdlPageToucher::Memory(void* at, std::size_t bytes) {
    std::size_t from = 0, to = 0;
    if (at && InShare(bytes, from, to)) Touch(at, from, to);
    offered += bytes;
}

void SdlPageToucher::Texture(SDL_Texture* texture, int width, int height) {
    if (!texture || width <= 0 || height <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::size_t from = 0, to = 0;
    if (InShare(bytes, from, to)) {
        void* pixels = nullptr;
        int pitch = 0, access = 0, h = 0;
        // Locking a software renderer's streaming texture hands out its pixels as they are; unlocking
        // copies nothing.
        if (SDL_QueryTexture(texture, nullptr, &access, nullptr, &h) == 0 &&
            access == SDL_TEXTUREACCESS_STREAMING &&
            SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            Touch(pixels, from, std::min(to, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h)));
            SDL_UnlockTexture(texture);
        }
    }
    offered += bytes;
}

void SdlPageToucher::EndFrame() {
    next += share;
    if (next >= offered) next = 0;
}

}  // namespace engine
