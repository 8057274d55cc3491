#include "engine/sdl/SdlSpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/app/AppPaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Pictures are made at the size drawn (a software renderer then copies them unscaled, much the cheapest
// way) and serve while the size drawn stays between half and 115% of that: a pulsing button or a small
// resize does not rasterise again, a picture is never blown up blurry nor shrunk into jagged edges.
constexpr float largest = 1.15f, smallest = 0.5f;
constexpr int maxSide = 4096;
// Pictures up to this many pixels keep theirs, for their mirrored copies (the penguin runs both ways).
constexpr int keptPixels = 256 * 256;

// The rasteriser rounds its size up, so a picture asked at 540 × 960 may come 540 × 961 with a clear last
// row; cut it to the size asked, so it is copied unscaled and its opacity is seen.
SDL_Surface* CropToAsked(SDL_Surface* s, int width, int height) {
    int w = s->w, h = s->h;
    if (w == width + 1) w = width;
    if (h == height + 1) h = height;
    if (w == s->w && h == s->h) return s;
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (!cut) return s;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect area{0, 0, w, h};
    SDL_BlitSurface(s, &area, cut, nullptr);
    SDL_FreeSurface(s);
    return cut;
}

bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
            if ((pixel & s->format->Amask) != s->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}
}  // namespace

SdlSpriteTextures::~SdlSpriteTextures() {
    for (auto& [name, e] : entries) Free(e.picture);
}

void SdlSpriteTextures::Free(Picture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    for (SDL_Texture* t : p.mirrored)
        if (t) SDL_DestroyTexture(t);
    p = {};
}

SDL_Texture* SdlSpriteTextures::Mirrored(Picture& p, bool flipX, bool flipY) {
    if ((!flipX && !flipY) || p.pixels.empty()) return p.texture;
    const int which = flipX && flipY ? 2 : flipX ? 0 : 1;
    if (SDL_Texture* made = p.mirrored[which]) return made;
    std::vector<std::uint32_t> out(p.pixels.size());
    const auto w = static_cast<std::size_t>(p.width), h = static_cast<std::size_t>(p.height);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            out[(flipY ? h - 1 - y : y) * w + (flipX ? w - 1 - x : x)] = p.pixels[y * w + x];
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!t || SDL_UpdateTexture(t, nullptr, out.data(), p.width * 4) != 0) {
        if (t) SDL_DestroyTexture(t);
        p.pixels.clear();  // drawn flipped by SDL from now on
        return p.texture;
    }
    p.mirrored[which] = t;
    return t;
}

bool SdlSpriteTextures::Serves(int have, float need) {
    return have > 0 && need <= have * largest && need >= have * smallest;
}

SdlSpriteTextures::Picture& SdlSpriteTextures::Get(const std::string& name, float width, float height) {
    Entry& e = entries[name];
    if (e.failed) return e.picture;
    float w = std::max(width, 1.0f), h = std::max(height, 1.0f);
    if (e.picture.texture && Serves(e.askedWidth, w) && Serves(e.askedHeight, h)) return e.picture;
    int tw = std::clamp(static_cast<int>(std::ceil(w)), 1, maxSide);
    int th = std::clamp(static_cast<int>(std::ceil(h)), 1, maxSide);
    if (!Rasterise(name, tw, th, e)) e.failed = true;
    return e.picture;
}

bool SdlSpriteTextures::Rasterise(const std::string& name, int width, int height, Entry& entry) {
    std::string path = AppPaths::Asset("sprites/" + name + ".svg");
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::Error("Cannot read the sprite " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!surface) {
        Log::Error("Cannot draw the sprite " + path + ": " + IMG_GetError());
        return false;
    }
    surface = CropToAsked(surface, width, height);
    // ARGB is what every renderer takes as it is (the software one then copies rows without converting).
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = argb;
        }
    }
    bool opaque = IsOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    int w = surface->w, h = surface->h;
    std::vector<std::uint32_t> pixels;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && w * h <= keptPixels &&
        SDL_LockSurface(surface) == 0) {
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            SDL_memcpy(
                pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                static_cast<std::size_t>(w) * 4);
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Cannot make a texture of the sprite " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Free(entry.picture);
    entry.picture.texture = texture;
    entry.picture.width = w;
    entry.picture.height = h;
    entry.picture.opaque = opaque;
    entry.picture.pixels = std::move(pixels);
    entry.askedWidth = width;
    entry.askedHeight = height;
    ++rasterised;
    return true;
}

}  // namespace engine
