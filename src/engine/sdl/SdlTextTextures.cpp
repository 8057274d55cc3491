#include "engine/sdl/SdlTextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr size_t keepAtMost = 256;        // entries before unused ones are dropped
constexpr std::uint64_t unusedFor = 300;  // frames (five seconds)
constexpr size_t slotsKept = 128;         // labels' own number textures, the one drawn longest ago goes
// A label's own textures not drawn for a second (a score that has floated away) are another label's of the
// same look when it first shows a number: a pool of floating scores shares the few it shows at once.
constexpr std::uint64_t idleFrames = 60;
constexpr int aheadOfALook = 2;  // labels of one look given textures ahead

// Room for `count` pixels in `v`, written once, and `v` left empty.
void Touched(std::vector<std::uint32_t>& v, std::size_t count) {
    v.resize(count);
    v.clear();
}

// A texture of text: always drawn at its own size, on whole pixels.
void Ready(SDL_Texture* t, bool copies) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (!copies) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
}

SDL_Texture* NewTexture(SDL_Renderer* renderer, int width, int height, bool copies) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (t) Ready(t, copies);
    return t;
}
}  // namespace

// The renderer must still exist at this point, as destroying an SDL renderer destroys its textures
// too.
SdlTextTextures::~SdlTextTextures() {
    for (auto& [key, e] : entries) Free(e);
    for (Slot& s : slots) Free(s.entry);
}

// Resets the pointers as well as destroying the textures, so freeing an entry twice, or one that
// never had textures, does nothing. The text and the look stay in the entry.
void SdlTextTextures::Free(Entry& e) {
    for (Texture* t : {&e.fill, &e.outlined}) {
        if (t->texture) SDL_DestroyTexture(t->texture);
        t->texture = nullptr;
        t->width = t->height = 0;
        t->tinted.Clear();
    }
}

std::uint64_t SdlTextTextures::Key(std::string_view text, const std::string& face, int pixelSize, int outline,
                                   int align, int wrapWidth, bool shadow) {
    // Different texts can end up with the same hash, so Get compares every field before it takes
    // an entry. A parameter that changes the picture has to be in that comparison; here it only
    // spreads the entries.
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
                                                    int align, int wrapWidth) {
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
    if (copies && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        t.pixels.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
        for (int y = 0; y < t.height; ++y)
            std::memcpy(t.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width),
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(t.width) * 4);
    }
    SDL_FreeSurface(surface);
    if (t.texture) Ready(t.texture, copies);
    ++rasterised;
    return t;
}

// Tells the caller through `inked` whether the colour is already in the returned texture. White
// needs no copy, as the texture is white itself. Without pixels, or when no copy can be made, the
// plain texture comes back with `inked` false and the caller has to tint it.
SDL_Texture* SdlTextTextures::Inked(Texture& t, std::uint32_t tint, bool& inked) {
    inked = tint == SdlTintedCopies::white;
    if (inked || t.pixels.empty()) return t.texture;
    SDL_Texture* copy = t.tinted.For(renderer, t.pixels.data(), t.width, t.height, tint, frame, tintScratch);
    inked = copy != nullptr;
    return copy ? copy : t.texture;
}

SdlTextTextures::Entry* SdlTextTextures::Get(std::string_view text, const std::string& face, int pixelSize,
                                             int outline, int align, int wrapWidth, bool shadow,
                                             const void* owner) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Alignment and wrap width are not passed on, so they play no part in which slot a number
    // gets. A null result falls through to the cache below.
    if (owner && SdlGlyphSet::Writes(text))
        if (Entry* e = Number(text, face, pixelSize, outline, shadow, owner)) return e;
    std::uint64_t key = Key(text, face, pixelSize, outline, align, wrapWidth, shadow);
    auto range = entries.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        Entry& e = it->second;
        if (e.text == text && e.face == face && e.pixelSize == pixelSize && e.outline == outline &&
            e.align == align && e.wrapWidth == wrapWidth && e.hasShadow == shadow) {
            e.lastUsed = frame;
            // An entry whose rasterising failed stays in the cache, so the same text is not tried
            // again, nor its error logged, each time it is drawn.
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
    e.fill = Rasterise(font, text, 0, align, wrapWidth);
    // Only the fill decides whether Get succeeds: the outlined texture can be null in an entry it
    // returns.
    if (outline > 0) e.outlined = Rasterise(font, text, outline, align, wrapWidth);
    auto it = entries.emplace(key, std::move(e));
    return it->second.fill.texture ? &it->second : nullptr;
}

// Makes the glyph sets ahead, so the first number drawn in this look does not wait for them.
void SdlTextTextures::PrepareDigits(const std::string& face, int pixelSize, int outline) {
    GlyphsFor(face, pixelSize, 0);
    if (outline > 0) GlyphsFor(face, pixelSize, outline);
}

SdlTextTextures::Entry* SdlTextTextures::PrepareNumber(const std::string& face, int pixelSize, int outline,
                                                       bool shadow, const void* owner, int room) {
    int alike = 0;
    for (Slot& s : slots) {
        if (!s.Looks(face, pixelSize, outline, shadow)) continue;
        if (s.owner == owner) return &s.entry;
        ++alike;
    }
    if (alike >= aheadOfALook || slots.size() >= slotsKept) return nullptr;
    return Number("0", face, pixelSize, outline, shadow, owner, room);
}

// A set that cannot be made is remembered as unusable, so it is tried and logged once for each
// face, size and outline. Number holds the fill's pointer while it asks for the outlined set, so
// the container must not move its elements when it grows.
const SdlGlyphSet* SdlTextTextures::GlyphsFor(const std::string& face, int pixelSize, int outline) {
    for (const Glyphs& g : glyphSets)
        if (g.pixelSize == pixelSize && g.outline == outline && g.face == face)
            return g.usable ? &g.set : nullptr;
    Glyphs& g = glyphSets.emplace_back();
    g.face = face;
    g.pixelSize = pixelSize;
    g.outline = outline;
    std::vector<SdlGlyphShaper::Pair> pairs;
    TTF_Font* font = fonts.Get(face, pixelSize);
    g.usable = font && shaper.Pairs(fonts.FileOf(face), pixelSize, SdlGlyphSet::characters, pairs) &&
               g.set.Make(font, outline, pairs);
    // Numbers then go the way of any other text.
    if (!g.usable)
        Log::Info("Numbers in the \"" + face + "\" face at " + std::to_string(pixelSize) +
                  " pixels are rasterised whole: its glyphs cannot be laid out as SDL_ttf does");
    return g.usable ? &g.set : nullptr;
}

bool SdlTextTextures::Fill(const SdlGlyphSet& set, std::string_view text, Texture& t, int capacity) {
    int w = 0, h = 0;
    if (!set.Compose(text, pixels, w, h) || w > capacity || !t.texture) return false;
    const SDL_Rect at{0, 0, w, h};
    if (SDL_UpdateTexture(t.texture, &at, pixels.data(), w * 4) != 0) return false;
    t.width = w;
    t.height = h;
    // Kept for its tinted copies, which are painted again when next drawn.
    if (copies) t.pixels.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(w) * h);
    t.tinted.Invalidate();
    return true;
}

SdlTextTextures::Entry* SdlTextTextures::Number(std::string_view text, const std::string& face, int pixelSize,
                                                int outline, bool shadow, const void* owner, int room) {
    Slot* slot = nullptr;
    for (Slot& s : slots)
        if (s.owner == owner && s.Looks(face, pixelSize, outline, shadow)) {
            slot = &s;
            break;
        }
    if (slot && slot->entry.text == text) {
        slot->lastUsed = frame;
        return &slot->entry;
    }
    if (!slot && room == 0)
        for (Slot& s : slots)
            if (frame - s.lastUsed > idleFrames && s.Looks(face, pixelSize, outline, shadow)) {
                slot = &s;
                slot->owner = owner;
                break;
            }
    const SdlGlyphSet* fill = GlyphsFor(face, pixelSize, 0);
    const SdlGlyphSet* outlined = outline > 0 ? GlyphsFor(face, pixelSize, outline) : nullptr;
    if (!fill || (outline > 0 && !outlined)) return nullptr;
    const SdlGlyphSet& widest = outlined ? *outlined : *fill;
    int width = 0, height = 0;
    if (!widest.Measure(text, width, height)) return nullptr;
    if (!slot || width > slot->capacity || room > slot->capacity) {
        // Room for longer numbers than this one: a score grows a digit at a time.
        if (!slot) {
            if (slots.size() >= slotsKept) {
                auto oldest = std::min_element(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
                    return a.lastUsed < b.lastUsed;
                });
                Free(oldest->entry);
                slots.erase(oldest);
            }
            slot = &slots.emplace_back();
            slot->owner = owner;
            slot->face = face;
            slot->pixelSize = pixelSize;
            slot->outline = outline;
            slot->shadow = shadow;
            slot->entry.text.reserve(16);
            slot->entry.face = face;
            slot->entry.pixelSize = pixelSize;
            slot->entry.outline = outline;
            slot->entry.hasShadow = shadow;
        }
        Free(slot->entry);
        slot->capacity = std::max({width + width / 2, pixelSize * 4, room});
        Entry& e = slot->entry;
        int fillHeight = 0, fillWidth = 0;
        fill->Measure(text, fillWidth, fillHeight);
        e.fill.texture = NewTexture(renderer, slot->capacity, fillHeight, copies);
        if (outlined) e.outlined.texture = NewTexture(renderer, slot->capacity, height, copies);
        // Its copies (a score fading out) as roomy: a longer number is painted over them.
        e.fill.tinted.Reserve(slot->capacity, fillHeight);
        if (outlined) e.outlined.tinted.Reserve(slot->capacity, height);
        // Room for the pixels of the longest number, kept for the tinted copies, and for them on their way
        // to its textures and copies: filled once, so that putting a long number together finds the memory
        // in place (first touched, fresh memory costs a fault a page).
        const std::size_t capacity = static_cast<std::size_t>(slot->capacity);
        if (copies) {
            Touched(e.fill.pixels, capacity * static_cast<std::size_t>(fillHeight));
            if (outlined) Touched(e.outlined.pixels, capacity * static_cast<std::size_t>(height));
        }
        const std::size_t most = capacity * static_cast<std::size_t>(std::max(height, fillHeight));
        if (pixels.size() < most) pixels.resize(most);
        if (copies && tintScratch.size() < most) tintScratch.resize(most);
    }
    Entry& e = slot->entry;
    bool ok = Fill(*fill, text, e.fill, slot->capacity);
    if (ok && outlined) ok = Fill(*outlined, text, e.outlined, slot->capacity);
    if (!ok) {
        e.text.clear();
        return nullptr;
    }
    e.text.assign(text);
    slot->lastUsed = frame;
    ++composed;
    return &e;
}

// To be called once a frame, since the counter is the clock for all the ages here. Entries go only
// when there are more than 256, and then only those unused for over 300 frames, so a busy screen
// can keep more. Erasing one ends the pointer Get gave out for it. Slots are not touched: Number
// limits them itself.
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
