/*
 * Keeps a finished, dimmed view in horizontal streaming textures and copies it back for as long as
 * the key of the commands beneath it stays equal. Grow makes at most one strip a call and drops
 * them all when the view's size changes. Draw answers from the strips only when the kept flag, the
 * key and the size agree. Otherwise the picture is made anew, by Dim blending into frame and
 * strips together or by Keep reading the frame back. Both lower the kept flag first and raise it
 * only after each strip is written, so a half-filled picture is not shown.
 */
#include "engine/sdl/software/SdlUnderlay.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/DrawCommand.h"
#include "engine/sdl/software/SdlDimmer.h"
#include "engine/sdl/software/SdlSoftwareOutput.h"

namespace engine {
namespace {
// A strip's memory is fresh from the system: touching it all costs a few tenths of a millisecond.
constexpr int StripBytes = 256 * 1024;

// FNV-1a over the fields that make a command's picture (never over padding).
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of the value, so it suits only types without padding; vectors and
    // colours pick the overloads below, which feed it field by field.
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

SdlUnderlay::SdlUnderlay(SDL_Renderer* renderer, SdlSoftwareOutput& output, bool ahead)
    : renderer(renderer), output(output), ahead(ahead) {}

// SDL_DestroyRenderer frees a renderer's textures as well, so this object has to go before its
// renderer does.
SdlUnderlay::~SdlUnderlay() {
    Clear();
}

void SdlUnderlay::Clear() {
    for (SDL_Texture* t : pieces) SDL_DestroyTexture(t);
    pieces.clear();
    kept = false;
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
        if (const TextRun* run = c.text) {
            // The characters are hashed, not their address, so a text rewritten in place still
            // changes the key.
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

int SdlUnderlay::RowsPerStrip(int width) {
    // Whole rows at four bytes a pixel: a width of 1080 takes 4320 bytes a row, and 262144 / 4320
    // gives 60 rows. At least one, so StripsFor has no division by zero.
    return std::max(1, StripBytes / (std::max(1, width) * 4));
}

int SdlUnderlay::StripsFor(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const int rows = RowsPerStrip(width);
    // Rounded up: 1930 rows at 60 a strip make (1930 + 59) / 60 = 33 strips, the last one holding
    // 10 rows.
    return (height + rows - 1) / rows;
}

bool SdlUnderlay::Ready(const SDL_Rect& view) const {
    // Before the first Grow the size is 0 × 0 and needs no strips, which an empty list would
    // match; hence the test for emptiness.
    return view.w == width && view.h == height && !pieces.empty() && strips() == StripsFor(width, height);
}

void SdlUnderlay::Grow(const SDL_Rect& view, bool dimmed, std::uint64_t key) {
    // Compared before the two fields are overwritten, as they still describe the previous call:
    // true from the second dimmed call in a row with one key.
    const bool again = dimmed && lastDimmed && key == lastKey;
    lastDimmed = dimmed;
    lastKey = key;
    if ((!again && !ahead) || view.w <= 0 || view.h <= 0) return;
    if (view.w != width || view.h != height) {
        Clear();
        width = view.w;
        height = view.h;
        pieces.reserve(static_cast<std::size_t>(StripsFor(width, height)));
        // The output's own format: the picture is copied back row by row as it is.
        const SDL_Surface* out = output.Surface();
        format = out && SDL_BYTESPERPIXEL(out->format->format) == 4 ? out->format->format
                                                                    : Uint32{SDL_PIXELFORMAT_ARGB8888};
    }
    if (Ready(view)) return;
    // The next strip starts below those already made. A full set has returned above, so some
    // height is left for it.
    const int rows = RowsPerStrip(width), top = strips() * rows;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, std::min(rows, height - top));
    // When SDL makes no texture the list stays as it is, and a later call tries the same strip
    // again.
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        pieces.push_back(t);
    }
}

bool SdlUnderlay::Draw(std::uint64_t key, const SDL_Rect& view) {
    if (!kept || key != keptKey || !Ready(view)) return false;
    const int rows = RowsPerStrip(width);
    for (int i = 0, top = 0; i < strips(); ++i, top += rows) {
        SDL_Texture* strip = pieces[static_cast<std::size_t>(i)];
        const int h = std::min(rows, height - top);
        // Copied by the processor, row by row; SDL's copy sets each strip's blit up the first time, and
        // allocates for it.
        if (output.CopyTexture(strip, width, h, view.x, view.y + top)) continue;
        const SDL_Rect to{view.x, view.y + top, width, h};
        if (SDL_RenderCopy(renderer, strip, nullptr, &to) != 0) return false;
    }
    return true;
}

bool SdlUnderlay::Dim(std::uint64_t key, const SDL_Rect& view, SDL_Color colour) {
    kept = false;
    SDL_Surface* out = output.Surface();
    // SDL queues its drawing; what lies under the dimmer has to be in the surface before the
    // processor blends over it.
    if (!out || SDL_RenderFlush(renderer) != 0) return false;
    if (!SdlDimmer::Supports(*out->format)) return false;
    const SDL_Rect whole{0, 0, out->w, out->h};
    SDL_Rect inside{};
    // The format was chosen when the size last changed, so it is compared again here. A view
    // reaching past the surface, say from x = -4, is cut by the intersection and differs from
    // itself: it is dimmed but not kept.
    if (!Ready(view) || out->format->format != format || !SDL_IntersectRect(&view, &whole, &inside) ||
        !SDL_RectEquals(&inside, &view))
        return SdlDimmer::Blend(out, view, colour);
    // Blended into the strips as well as into the view: the dimmed view is kept without reading it back.
    const int rows = RowsPerStrip(width);
    bool all = true;
    for (int i = 0, top = 0; i < strips(); ++i, top += rows) {
        SDL_Texture* strip = pieces[static_cast<std::size_t>(i)];
        const SDL_Rect part{view.x, view.y + top, width, std::min(rows, height - top)};
        void* into = nullptr;
        int pitch = 0;
        // A strip that cannot be locked costs only the keeping: its part of the frame is dimmed
        // all the same.
        const bool locked = SDL_LockTexture(strip, nullptr, &into, &pitch) == 0;
        SdlDimmer::Blend(out, part, colour, locked ? into : nullptr, pitch);
        if (locked)
            SDL_UnlockTexture(strip);
        else
            all = false;
    }
    if (all) {
        kept = true;
        keptKey = key;
        ++made;
    }
    return true;
}

void SdlUnderlay::Keep(std::uint64_t key, const SDL_Rect& view) {
    kept = false;
    if (!Ready(view)) return;
    // Read straight into the strips' own pixels: no second copy of the view is kept or filled.
    const int rows = RowsPerStrip(width);
    for (int i = 0, top = 0; i < strips(); ++i, top += rows) {
        SDL_Texture* strip = pieces[static_cast<std::size_t>(i)];
        const SDL_Rect from{view.x, view.y + top, width, std::min(rows, height - top)};
        void* into = nullptr;
        int pitch = 0;
        // Leaving early keeps the flag down, so strips already overwritten are not taken for a
        // whole picture.
        if (SDL_LockTexture(strip, nullptr, &into, &pitch) != 0) return;
        const bool read = SDL_RenderReadPixels(renderer, &from, format, into, pitch) == 0;
        SDL_UnlockTexture(strip);
        if (!read) return;
    }
    kept = true;
    keptKey = key;
    ++made;
}

}  // namespace engine
