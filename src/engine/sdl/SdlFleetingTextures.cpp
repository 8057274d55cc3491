/*
 * Keeps a small set of texture pairs filled with recently drawn numbers and reuses them from frame
 * to frame. Reserve makes the pairs, BeginFrame advances the frame count, and For finds a number
 * or has Fill compose it into the pair unused longest. BeginFrame must run before the first For,
 * because new slots carry frame 0 and would count as drawn already.
 */
#include "engine/sdl/SdlFleetingTextures.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/SdlGlyphSet.h"

namespace engine {

SdlFleetingTextures::~SdlFleetingTextures() {
    Free();
}

void SdlFleetingTextures::Free() {
    for (Slot& s : slots) {
        if (s.held.fill) SDL_DestroyTexture(s.held.fill);
        if (s.held.outline) SDL_DestroyTexture(s.held.outline);
    }
    slots.clear();
}

void SdlFleetingTextures::Reserve(int w, int h) {
    if (w <= width && h <= height && !slots.empty()) return;
    // Growing drops the held numbers, and pointers returned by For no longer hold.
    Free();
    width = std::max(w, width);
    height = std::max(h, height);
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    slots.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        Slot s;
        s.text.reserve(16);
        for (SDL_Texture** t : {&s.held.fill, &s.held.outline}) {
            *t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width,
                                   height);
            if (*t) {
                SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(*t, SDL_ScaleModeNearest);  // drawn at its own size
            }
        }
        // A pair is kept only whole; after a failure the pairs already made still serve.
        if (!s.held.fill || !s.held.outline) {
            for (SDL_Texture* t : {s.held.fill, s.held.outline})
                if (t) SDL_DestroyTexture(t);
            break;
        }
        slots.push_back(std::move(s));
    }
}

const SdlFleetingTextures::Held* SdlFleetingTextures::For(std::string_view text, const SdlGlyphSet& fill,
                                                          const SdlGlyphSet* outline) {
    Slot* pick = nullptr;
    for (Slot& s : slots) {
        if (s.fillSet == &fill && s.outlineSet == outline && s.text == text) {
            s.lastFrame = frame;
            return &s.held;
        }
        // In frame 9, slots last drawn in 9, 4 and 7 yield the one from 4.
        if (s.lastFrame != frame && (!pick || s.lastFrame < pick->lastFrame)) pick = &s;
    }
    if (!pick || !Fill(*pick, text, fill, outline)) return nullptr;
    pick->lastFrame = frame;
    return &pick->held;
}

bool SdlFleetingTextures::Fill(Slot& s, std::string_view text, const SdlGlyphSet& fill,
                               const SdlGlyphSet* outline) {
    // Forgotten before any upload, so a slot left half filled by a failure cannot match later.
    s.text.clear();
    s.fillSet = s.outlineSet = nullptr;
    auto put = [this](const SdlGlyphSet& set, std::string_view t, SDL_Texture* into, int& w, int& h) {
        if (!set.Measure(t, w, h) || w > width || h > height || !set.Compose(t, pixels, w, h)) return false;
        const SDL_Rect area{0, 0, w, h};
        // Only the top left w × h is replaced; older pixels may remain beyond it.
        return SDL_UpdateTexture(into, &area, pixels.data(), w * 4) == 0;
    };
    if (!put(fill, text, s.held.fill, s.held.fillWidth, s.held.fillHeight)) return false;
    if (outline && !put(*outline, text, s.held.outline, s.held.outlineWidth, s.held.outlineHeight))
        return false;
    s.text.assign(text);
    s.fillSet = &fill;
    s.outlineSet = outline;
    return true;
}

}  // namespace engine
