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
    for (auto& [name, e] : entries)
        if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
}

bool SdlSpriteTextures::Serves(int have, float need) {
    return have > 0 && need <= have * largest && need >= have * smallest;
}

const SdlSpriteTextures::Picture& SdlSpriteTextures::Get(const std::string& name, float width, float height) {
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
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Cannot make a texture of the sprite " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    entry.picture = {texture, w, h, opaque};
    entry.askedWidth = width;
    entry.askedHeight = height;
    ++rasterised;
    return true;
}

}  // namespace engine
