/*
 * Keeps a region of the screen as one texture, so that frames whose commands give the same key can
 * be copied back in place of being drawn again. For each frame a caller computes a key with Key
 * and tries Draw; on false it draws the commands itself and then calls Offer, which must come
 * after the drawing because it reads the finished pixels from the renderer. The methods share
 * lastKey, the key of the latest frame, and keptKey, the key of the stored picture, which counts
 * only while kept is true.
 */
#include "engine/sdl/SdlUnderlay.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#include "engine/render/DrawCommand.h"

namespace engine {
namespace {
// FNV-1a over the fields that make a command's picture (never over padding).
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of the value, so it suits plain numbers and flags; the vectors and
    // colours have overloads that go field by field.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
};
}  // namespace

SdlUnderlay::~SdlUnderlay() {
    if (texture) SDL_DestroyTexture(texture);
}

std::uint64_t SdlUnderlay::Key(const DrawCommand* first, std::size_t count, std::uint64_t extra) {
    Hasher h;
    h.Add(extra);
    for (std::size_t i = 0; i < count; ++i) {
        const DrawCommand& c = first[i];
        h.Add(static_cast<int>(c.kind));
        h.Add(c.sprite);
        h.Add(c.position);
        h.Add(c.size);
        h.Add(c.pivot);
        h.Add(c.rotation);
        h.Add(c.flipX);
        h.Add(c.flipY);
        h.Add(c.color);
        h.Add(c.sliced);
        h.Add(c.sliceScale);
        // A command without text adds nothing here; with text, the characters themselves are
        // hashed, not the pointer, so a changed string behind the same pointer gives a new key.
        if (const TextRun* run = c.text) {
            if (run->text) h.Bytes(run->text->data(), run->text->size());
            h.Bytes(run->font.data(), run->font.size());
            h.Add(run->fontSize);
            h.Add(static_cast<int>(run->align));
            h.Add(run->outlineWidth);
            h.Add(run->outlineColor);
            h.Add(run->shadowOffset);
            h.Add(run->shadowColor);
            h.Add(run->pixelsToWorld);
            h.Add(run->wrap);
        }
    }
    return h.h;
}

bool SdlUnderlay::Draw(std::uint64_t key, const SDL_Rect& view) {
    if (!kept || key != keptKey || view.w != width || view.h != height) return false;
    // A hit counts as a frame too: with picture A kept, the frames B, A, B must not make B look
    // drawn twice running.
    lastKey = key;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return SDL_RenderCopy(renderer, texture, nullptr, &view) == 0;
}

void SdlUnderlay::Offer(std::uint64_t key, const SDL_Rect& view) {
    // With key K new in frame 1, Offer just notes it; in frame 2 it matches and the picture is
    // read; in frame 3 Draw can copy it.
    const bool again = key == lastKey;
    lastKey = key;
    if (!again || view.w <= 0 || view.h <= 0) return;
    if (!texture || view.w != width || view.h != height) {
        if (texture) SDL_DestroyTexture(texture);
        kept = false;
        // The window's own format: the picture is copied back row by row as it is.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_ARGB8888};
        if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, view.w, view.h);
        if (!texture) return;
        width = view.w;
        height = view.h;
    }
    // Read straight into the texture's own pixels: no second copy of the view is kept or filled.
    void* into = nullptr;
    int pitch = 0;
    // Cleared first, so a failed lock or read leaves nothing for Draw to show; the key stored
    // below is then never compared, since Draw tests kept before it.
    kept = false;
    if (SDL_LockTexture(texture, nullptr, &into, &pitch) == 0) {
        kept = SDL_RenderReadPixels(renderer, &view, format, into, pitch) == 0;
        SDL_UnlockTexture(texture);
    }
    keptKey = key;
    made += kept ? 1 : 0;
}

}  // namespace engine
