#include "engine/sdl/SdlTextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr size_t keepAtMost = 256;        // entries before unused ones are dropped
constexpr std::uint64_t unusedFor = 300;  // frames (five seconds)
}  // namespace

SdlTextTextures::~SdlTextTextures() {
    for (auto& [key, e] : entries) Free(e);
}

void SdlTextTextures::Free(Entry& e) {
    if (e.fill.texture) SDL_DestroyTexture(e.fill.texture);
    if (e.outlined.texture) SDL_DestroyTexture(e.outlined.texture);
    if (e.shadow.texture) SDL_DestroyTexture(e.shadow.texture);
    e.fill = e.outlined = e.shadow = {};
}

std::uint64_t SdlTextTextures::Key(std::string_view text, const std::string& face, int pixelSize, int outline,
                                   int align, int wrapWidth, bool shadow) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string_view>{}(face));
    mix(static_cast<std::uint64_t>(pixelSize));
    mix(static_cast<std::uint64_t>(outline) << 20);
    mix(static_cast<std::uint64_t>(align) << 40);
    mix(static_cast<std::uint64_t>(wrapWidth) << 8);
    mix(shadow ? 0x5bd1e995u : 0);
    return h;
}

SdlTextTextures::Texture SdlTextTextures::Rasterise(TTF_Font* font, std::string_view text, int outline,
                                                    int align, int wrapWidth, Texture* copy) {
    scratch.assign(text);
    TTF_SetFontOutline(font, outline);
    TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER);
    // Wrapping at width 0 breaks only at the text's own line breaks. The outlined copy is the fill grown by
    // the outline on both sides, so it wraps at that much more to break at the same places.
    const Uint32 wrapAt = static_cast<Uint32>(wrapWidth > 0 ? wrapWidth + 2 * outline : 0);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, scratch.c_str(), SDL_Color{255, 255, 255, 255}, wrapAt);
    TTF_SetFontOutline(font, 0);
    if (!surface) {
        Log::Error("Cannot draw the text \"" + scratch + "\": " + TTF_GetError());
        return {};
    }
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer, surface);
    t.width = surface->w;
    t.height = surface->h;
    if (copy) {
        *copy = t;
        copy->texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (copy->texture) SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    ++rasterised;
    return t;
}

const SdlTextTextures::Entry* SdlTextTextures::Get(std::string_view text, const std::string& face,
                                                   int pixelSize, int outline, int align, int wrapWidth,
                                                   bool shadow) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    std::uint64_t key = Key(text, face, pixelSize, outline, align, wrapWidth, shadow);
    auto range = entries.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        Entry& e = it->second;
        if (e.text == text && e.face == face && e.pixelSize == pixelSize && e.outline == outline &&
            e.align == align && e.wrapWidth == wrapWidth && e.hasShadow == shadow) {
            e.lastUsed = frame;
            return e.fill.texture ? &e : nullptr;
        }
    }
    TTF_Font* font = fonts.Get(face, pixelSize);
    if (!font) return nullptr;
    Entry e;
    e.text.assign(text);
    e.face = face;
    e.pixelSize = pixelSize;
    e.outline = outline;
    e.align = align;
    e.wrapWidth = wrapWidth;
    e.hasShadow = shadow;
    e.lastUsed = frame;
    Texture* shadowCopy = shadow ? &e.shadow : nullptr;
    e.fill = Rasterise(font, text, 0, align, wrapWidth, outline > 0 ? nullptr : shadowCopy);
    if (outline > 0) e.outlined = Rasterise(font, text, outline, align, wrapWidth, shadowCopy);
    auto it = entries.emplace(key, std::move(e));
    return it->second.fill.texture ? &it->second : nullptr;
}

void SdlTextTextures::EndFrame() {
    ++frame;
    if (entries.size() <= keepAtMost) return;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > unusedFor) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
