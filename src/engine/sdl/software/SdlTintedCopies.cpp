#include "engine/sdl/software/SdlTintedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/sdl/software/SdlSoftwareOutput.h"

namespace engine {
namespace {
// Copies of one picture at once: a few fading at different moments (scores floating up) and a dye or two.
constexpr std::size_t kept = 8;
// Fewer of a large one (a popup's panel): each is as large as the picture.
constexpr std::size_t keptLarge = 2;
constexpr int large = 256 * 256;
}  // namespace

SdlTintedCopies::SdlTintedCopies(SdlTintedCopies&& other) noexcept
    : copies(std::move(other.copies)), width(other.width), height(other.height) {
    other.copies.clear();
}

SdlTintedCopies& SdlTintedCopies::operator=(SdlTintedCopies&& other) noexcept {
    if (this != &other) {
        Clear();
        copies = std::move(other.copies);
        width = other.width;
        height = other.height;
        other.copies.clear();
    }
    return *this;
}

void SdlTintedCopies::Clear() {
    for (Copy& c : copies)
        if (c.texture) SDL_DestroyTexture(c.texture);
    copies.clear();
}

SDL_Texture* SdlTintedCopies::Find(std::uint32_t tint, std::uint64_t frame) {
    for (Copy& c : copies)
        if (c.tint == tint && c.current) {
            c.lastUsed = frame;
            return c.texture;
        }
    return nullptr;
}

void SdlTintedCopies::Reserve(int w, int h) {
    if (w <= width && h <= height) return;
    Clear();
    width = std::max(w, width);
    height = std::max(h, height);
}

void SdlTintedCopies::Invalidate() {
    for (Copy& c : copies) c.current = false;
}

SdlTintedCopies::Dye::Dye(std::uint32_t tint) : ink(tint) {
    const std::uint32_t r = tint >> 24, g = (tint >> 16) & 0xff, b = (tint >> 8) & 0xff, a = tint & 0xff;
    for (std::uint32_t v = 0; v < 256; ++v) {
        alpha[v] = (v * a / 255) << 24;
        red[v] = (v * r / 255) << 16;
        green[v] = (v * g / 255) << 8;
        blue[v] = v * b / 255;
    }
}

void SdlTintedCopies::Dye::Apply(const std::uint32_t* from, std::uint32_t* to, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) to[i] = Pixel(from[i]);
}

void SdlTintedCopies::Tint(const std::uint32_t* from, std::uint32_t* to, std::size_t count,
                           std::uint32_t tint) {
    Dye(tint).Apply(from, to, count);
}

SDL_Texture* SdlTintedCopies::For(SDL_Renderer* renderer, const std::uint32_t* pixels, int w, int h,
                                  std::uint32_t tint, std::uint64_t frame,
                                  std::vector<std::uint32_t>& scratch) {
    if (!pixels || w <= 0 || h <= 0) return nullptr;
    Reserve(w, h);  // larger pixels than the copies hold: they are made afresh
    if (SDL_Texture* t = Find(tint, frame)) return t;
    Copy* pick = nullptr;
    for (Copy& c : copies)
        if (c.tint == tint || (c.lastUsed != frame && (!pick || c.lastUsed < pick->lastUsed))) {
            pick = &c;
            if (c.tint == tint) break;
        }
    // A copy not drawn this frame is painted over; another is made only for another colour drawn in the
    // same frame (two scores fading at once).
    const std::size_t most = width * height > large ? keptLarge : kept;
    if (!pick) {
        if (copies.size() >= most) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SdlSoftwareOutput::Streaming(),
                                           width, height);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        copies.push_back({tint, t, frame, false});
        pick = &copies.back();
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (scratch.size() < count) scratch.resize(count);
    Tint(pixels, scratch.data(), count, tint);
    const SDL_Rect at{0, 0, w, h};
    if (SDL_UpdateTexture(pick->texture, &at, scratch.data(), w * 4) != 0) return nullptr;
    pick->tint = tint;
    pick->current = true;
    pick->lastUsed = frame;
    return pick->texture;
}

}  // namespace engine
