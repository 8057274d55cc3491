#include "engine/sdl/SdlSpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/app/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/sdl/SpriteRasterWorker.h"
#include "engine/sdl/software/SdlSoftwareOutput.h"
#include "engine/sdl/software/SdlTextureReader.h"

namespace engine {
namespace {
bool SameSize(const SpritePixelCache::Size& a, const SpritePixelCache::Size& b) {
    return a.width == b.width && a.height == b.height && a.name == b.name;
}
bool Has(const std::vector<SpritePixelCache::Size>& sizes, const SpritePixelCache::Size& s) {
    return std::any_of(sizes.begin(), sizes.end(),
                       [&](const SpritePixelCache::Size& m) { return SameSize(m, s); });
}

// While the picture of a new size is being made, one made at between half and 115% of it stands in: never
// blown up blurry nor shrunk into jagged edges.
constexpr float largest = 1.15f, smallest = 0.5f;
// Pictures up to this many pixels have copies (the penguin runs both ways, the white coin is drawn white
// and dyed); larger ones are turned and tinted by SDL.
constexpr int copiedPixels = 256 * 256;
// Sizes of one sprite kept at once: a growing effect passes through a few dozen.
constexpr std::size_t picturesKept = 40;
// Sliced pictures kept of one picture: its boxes at rest made ahead (a picture serves a few buttons), and
// the textures the poses of a bounce or a pulse are put together in (and boxes not made ahead).
constexpr std::size_t boxesKept = 4, posesKept = 2;
// A size drawn from a stand-in this many frames in a row is made for itself: a bounce or a pulse passes
// through its sizes in fewer, and is drawn from the picture at rest.
constexpr std::uint64_t lingerFrames = 30;
// A size not drawn for this many runs is no longer made ahead.
constexpr int rememberedRuns = 8;

// A side in whole pixels, at most `most` (the renderer's largest texture: an accelerated renderer may have
// a smaller limit than the game's own, a phone's WebGL 4096 pixels).
int Side(float v, int most) {
    return std::clamp(static_cast<int>(std::ceil(std::max(v, 1.0f))), 1, most);
}

std::string PathOf(const std::string& name) {
    return AppPaths::Asset("sprites/" + name + ".svg");
}

// A software renderer's textures are made where the processor can read them: copies of them are made
// from their pixels when needed, and they are blended by the processor (SdlSoftwareOutput).
SDL_Texture* Upload(SDL_Renderer* renderer, const Picture& pixels, Uint32 format, bool software) {
    SDL_Texture* t = SDL_CreateTexture(renderer, format,
                                       software ? SdlSoftwareOutput::Streaming() : SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), pixels.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // An accelerated renderer samples a picture drawn at its own size pixel for pixel, the cheapest way,
    // until it first turns or scales it.
    if (!software) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

SdlSpriteTextures::Picture& Nothing() {
    static SdlSpriteTextures::Picture none;
    return none;
}
}  // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* r, Settings s)
    : renderer(r),
      settings(std::move(s)),
      cache(settings.cacheFolder),
      opaqueFormat(SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer))
        if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) opaqueFormat = SDL_PIXELFORMAT_RGB888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        largestSide = std::min({largestSide, info.max_texture_width, info.max_texture_height});
    if (settings.background) worker = std::make_unique<SpriteRasterWorker>(settings.cacheFolder);
}

SdlSpriteTextures::~SdlSpriteTextures() {
    worker.reset();
    RememberSizes();
    for (auto& [name, e] : entries)
        for (Picture& p : e.pictures) Free(p);
}

void SdlSpriteTextures::Free(Picture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    for (int m = 1; m < 4; ++m)
        if (p.mirrors[m]) SDL_DestroyTexture(p.mirrors[m]);
    for (SdlTintedCopies& t : p.tinted) t.Clear();
    for (Slice& s : p.slices)
        if (s.texture) SDL_DestroyTexture(s.texture);
    p = {};
}

bool SdlSpriteTextures::Remake(Picture& p) {
    SpriteRasterWorker::Job job{p.name, PathOf(p.name), p.askedWidth, p.askedHeight};
    SpriteRaster::Result result = worker
                                      ? worker->MakeNow(job).result
                                      : SpriteRaster::Make(p.name, job.path, job.width, job.height, &cache);
    if (!result.error.empty()) return false;
    p.kept = nullptr;
    p.pixels.clear();
    p.texture = Upload(renderer, result.pixels,
                       result.opaque ? opaqueFormat : Uint32{SDL_PIXELFORMAT_ARGB8888}, settings.copies);
    p.released = !p.texture;
    return p.texture != nullptr;
}

bool SdlSpriteTextures::Serves(int have, float need) {
    return have > 0 && need <= have * largest && need >= have * smallest;
}

int SdlSpriteTextures::pictureCount(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() ? 0 : static_cast<int>(it->second.pictures.size());
}

SdlSpriteTextures::Picture& SdlSpriteTextures::Get(const std::string& name, float width, float height,
                                                   bool slicing, bool remember) {
    Entry& e = entries[name];
    if (e.failed) return Nothing();
    const int w = Side(width, largestSide), h = Side(height, largestSide);
    Picture* standIn = nullptr;
    for (Picture& p : e.pictures) {
        if (p.askedWidth == w && p.askedHeight == h) {
            if (p.released && !slicing) Remake(p);  // drawn as it is after all
            p.lastUsed = ++uses;
            if (remember && p.drawnAt == 0) p.drawnAt = uses;
            return p;
        }
        if (worker && !exact && !p.released && Serves(p.askedWidth, width) && Serves(p.askedHeight, height) &&
            (!standIn || std::abs(p.askedWidth - w) < std::abs(standIn->askedWidth - w)))
            standIn = &p;
    }
    if (standIn) {
        if (Lingers(e, w, h)) Request(name, w, h, e);
        standIn->lastUsed = ++uses;
        return *standIn;
    }
    if (!Make(name, w, h, e)) {
        e.failed = true;
        return Nothing();
    }
    if (remember) e.pictures.back().drawnAt = uses;
    return e.pictures.back();
}

bool SdlSpriteTextures::Lingers(Entry& e, int width, int height) {
    Entry::Linger* at = nullptr;
    for (Entry::Linger& l : e.lingering)
        if (l.width == width && l.height == height) at = &l;
    if (!at) {
        at = &*std::min_element(
            e.lingering.begin(), e.lingering.end(),
            [](const Entry::Linger& a, const Entry::Linger& b) { return a.last < b.last; });
        *at = {width, height, frame, frame};
    } else if (at->last + 1 < frame) {
        at->since = frame;  // left and came back: it starts again
    }
    at->last = frame;
    return frame - at->since >= lingerFrames;
}

void SdlSpriteTextures::Prepare(const std::string& name, float width, float height) {
    if (!worker) return;
    Entry& e = entries[name];
    if (e.failed) return;
    const int w = Side(width, largestSide), h = Side(height, largestSide);
    for (const Picture& p : e.pictures)
        if (p.askedWidth == w && p.askedHeight == h) return;
    Request(name, w, h, e);
}

SdlSpriteTextures::Picture* SdlSpriteTextures::Ready(const std::string& name, float width, float height) {
    Entry& e = entries[name];
    if (e.failed) return nullptr;
    const int w = Side(width, largestSide), h = Side(height, largestSide);
    for (Picture& p : e.pictures)
        if (p.askedWidth == w && p.askedHeight == h) return &p;
    if (worker) {
        Request(name, w, h, e);
        return nullptr;
    }
    if (!Make(name, w, h, e)) {
        e.failed = true;
        return nullptr;
    }
    return &e.pictures.back();
}

bool SdlSpriteTextures::Pending(const std::string& name, float width, float height) const {
    auto it = entries.find(name);
    if (it == entries.end() || it->second.failed) return false;
    const std::pair<int, int> size{Side(width, largestSide), Side(height, largestSide)};
    return std::find(it->second.queued.begin(), it->second.queued.end(), size) != it->second.queued.end();
}

void SdlSpriteTextures::Request(const std::string& name, int width, int height, Entry& e) {
    for (const auto& [w, h] : e.queued)
        if (w == width && h == height) return;
    e.queued.emplace_back(width, height);
    worker->Queue({name, PathOf(name), width, height});
}

bool SdlSpriteTextures::Make(const std::string& name, int width, int height, Entry& e) {
    SpriteRasterWorker::Job job{name, PathOf(name), width, height};
    SpriteRaster::Result result =
        worker ? worker->MakeNow(job).result : SpriteRaster::Make(name, job.path, width, height, &cache);
    std::erase(e.queued, std::make_pair(width, height));
    return Adopt(name, width, height, result, e, true);
}

bool SdlSpriteTextures::Adopt(const std::string& name, int width, int height, SpriteRaster::Result& result,
                              Entry& e, bool report) {
    if (!result.error.empty()) {
        if (report) Log::Error(result.error);
        return false;
    }
    // An opaque picture (the night sky) in the window's own format is copied row by row as it is; its
    // pixels are the same bytes with the alpha left out.
    SDL_Texture* texture =
        Upload(renderer, result.pixels, result.opaque ? opaqueFormat : Uint32{SDL_PIXELFORMAT_ARGB8888},
               settings.copies);
    if (!texture) {
        if (report) Log::Error("Cannot make a texture of the sprite " + PathOf(name) + ": " + SDL_GetError());
        return false;
    }
    if (!result.fromCache) ++rasterised;
    ++changed;
    Picture p;
    p.name = name;
    p.texture = texture;
    p.width = result.pixels.width;
    p.height = result.pixels.height;
    p.opaque = result.opaque;
    p.askedWidth = width;
    p.askedHeight = height;
    p.lastUsed = ++uses;

    if (e.pictures.size() >= picturesKept) {  // the size drawn longest ago gives way
        auto oldest =
            std::min_element(e.pictures.begin(), e.pictures.end(),
                             [](const Picture& a, const Picture& b) { return a.lastUsed < b.lastUsed; });
        if (oldest->drawnAt != 0 && outputWidth > 0)
            drawn.push_back({{name, oldest->askedWidth, oldest->askedHeight, 0}, oldest->drawnAt});
        Free(*oldest);
        e.pictures.erase(oldest);
    }
    e.pictures.push_back(std::move(p));
    if (outputWidth > 0 && !Has(made, {name, width, height, 0})) made.push_back({name, width, height, 0});
    return true;
}

void SdlSpriteTextures::TakeFinished() {
    if (!worker || !worker->HasDone()) return;
    std::vector<SpriteRasterWorker::Done> finished;
    worker->TakeDone(finished);
    for (SpriteRasterWorker::Done& d : finished) {
        Entry& e = entries[d.job.name];
        std::erase(e.queued, std::make_pair(d.job.width, d.job.height));
        bool have = std::any_of(e.pictures.begin(), e.pictures.end(), [&](const Picture& p) {
            return p.askedWidth == d.job.width && p.askedHeight == d.job.height;
        });
        // A sprite asked ahead that cannot be made says so when it is drawn.
        if (!have && !e.failed) Adopt(d.job.name, d.job.width, d.job.height, d.result, e, false);
    }
}

void SdlSpriteTextures::FinishBackgroundWork() {
    if (!worker) return;
    worker->Finish();
    TakeFinished();
}

const std::uint32_t* SdlSpriteTextures::PixelsOf(Picture& p) {
    if (p.kept) return p.kept;
    if (!settings.copies || !p.texture || p.width * p.height > copiedPixels) return nullptr;
    // A software renderer's picture is read where it keeps it; any other is read back once.
    if (const std::uint32_t* at = SdlTextureReader::Where(p.texture, p.width)) return p.kept = at;
    if (!SdlTextureReader::Read(renderer, p.texture, p.width, p.height, p.pixels)) return nullptr;
    return p.kept = p.pixels.data();
}

SDL_Texture* SdlSpriteTextures::TextureFor(Picture& p, bool flipX, bool flipY, std::uint32_t tint,
                                           bool& inked) {
    const int mirror = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    inked = false;
    p.plain = true;
    if (mirror == 0 && tint == SdlTintedCopies::white) {
        inked = true;
        return p.texture;
    }
    // Its pixels are read back when it is first drawn mirrored or in a colour (a dyed coin, a fading
    // sparkle); a picture that cannot be read, or a renderer that tints and turns for nothing (a GPU), is
    // left to SDL.
    const std::uint32_t* pixels = PixelsOf(p);
    if (!pixels) return p.texture;
    const auto w = static_cast<std::size_t>(p.width), h = static_cast<std::size_t>(p.height);
    auto mirrorInto = [&](std::vector<std::uint32_t>& to) {
        to.resize(w * h);
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x)
                to[(flipY ? h - 1 - y : y) * w + (flipX ? w - 1 - x : x)] = pixels[y * w + x];
    };
    if (mirror != 0 && !p.mirrors[mirror]) {
        mirrorInto(mirrored);
        engine::Picture copy;
        copy.width = p.width;
        copy.height = p.height;
        copy.pixels = mirrored;
        p.mirrors[mirror] = Upload(renderer, copy, SDL_PIXELFORMAT_ARGB8888, settings.copies);
        if (!p.mirrors[mirror]) return p.texture;
    }
    SDL_Texture* own = mirror == 0 ? p.texture : p.mirrors[mirror];
    if (tint == SdlTintedCopies::white) {
        inked = true;
        return own;
    }
    if (SDL_Texture* ready = p.tinted[mirror].Find(tint, frame)) {
        inked = true;
        return ready;
    }
    const std::uint32_t* from = pixels;
    if (mirror != 0) {
        mirrorInto(mirrored);
        from = mirrored.data();
    }
    SDL_Texture* copy = p.tinted[mirror].For(renderer, from, p.width, p.height, tint, frame, tintScratch);
    inked = copy != nullptr;
    return copy ? copy : own;
}

SDL_Texture* SdlSpriteTextures::SlicedTexture(Picture& p, const SdlSliceComposer::Cut& cut,
                                              std::uint32_t tint, bool& inked, bool ahead) {
    Slice* slice = nullptr;
    for (Slice& s : p.slices)
        if (s.cut == cut) {
            slice = &s;
            break;
        }
    if (!slice) {
        if (p.released && !Remake(p)) return nullptr;
        slice = &SlotFor(p, ahead);
        if (slice->texture && (slice->capacityWidth < cut.width() || slice->capacityHeight < cut.height())) {
            SDL_DestroyTexture(slice->texture);
            slice->texture = nullptr;
        }
        // A pose is put together by the processor from the picture's pixels, which it keeps for its
        // tinted copies; a box made ahead, or a picture that keeps no pixels, by the renderer.
        const std::uint32_t* source = ahead ? nullptr : PixelsOf(p);
        if (!source && slice->texture && !Targetable(slice->texture)) {
            SDL_DestroyTexture(slice->texture);
            slice->texture = nullptr;
        }
        SDL_Texture* t = source ? ComposedPose(p, source, cut, *slice)
                                : SdlSliceComposer::Compose(renderer, p.texture, cut, slice->texture);
        if (t && ahead && settings.copies) t = Streamed(t, cut, *slice);
        if (!t) {
            if (slice->texture) SDL_DestroyTexture(slice->texture);
            p.slices.erase(p.slices.begin() + (slice - p.slices.data()));
            return nullptr;
        }
        ++composed;
        if (t != slice->texture) {
            slice->texture = t;
            SDL_QueryTexture(t, nullptr, nullptr, &slice->capacityWidth, &slice->capacityHeight);
        }
        slice->cut = cut;
        slice->ahead = ahead;
        slice->composedAt = composed;
        if (!source) slice->pixels.clear();
        slice->tinted.Invalidate();
        // What a popup's panel was put together from is as large as what it made: it goes.
        if (!p.plain && p.width * p.height > copiedPixels) {
            SDL_DestroyTexture(p.texture);
            p.texture = nullptr;
            p.kept = nullptr;
            p.released = true;
        }
    }
    slice->lastUsed = ++uses;
    slice->lastFrame = frame;
    inked = tint == SdlTintedCopies::white;
    if (inked) return slice->texture;
    // Drawn in a colour (a button pressed or disabled): its tinted copy is made from the pixels a pose keeps,
    // from where a software renderer keeps a box made ahead, or else from its pixels read back once.
    const std::uint32_t* pixels =
        !slice->pixels.empty() ? slice->pixels.data() : SdlTextureReader::Where(slice->texture, cut.width());
    if (!pixels && SdlTextureReader::Read(renderer, slice->texture, cut.width(), cut.height(), slice->pixels))
        pixels = slice->pixels.data();
    SDL_Texture* copy = slice->tinted.For(renderer, pixels, cut.width(), cut.height(), tint, frame, mirrored);
    inked = copy != nullptr;
    return copy ? copy : slice->texture;
}

SDL_Texture* SdlSpriteTextures::ComposedPose(const Picture& p, const std::uint32_t* source,
                                             const SdlSliceComposer::Cut& cut, Slice& slice) {
    // Where the processor blends it from (SdlSoftwareOutput), made as large as the largest pose made
    // ahead: every pose of the bounce fits; a slot the renderer put a box together in serves as well.
    SDL_Texture* t = slice.texture ? slice.texture : PoseTexture(p, cut.width(), cut.height(), slice);
    if (!t) return nullptr;
    SdlSliceComposer::ComposePixels(source, p.width, p.height, cut, slice.pixels);
    const SDL_Rect area{0, 0, cut.width(), cut.height()};
    if (SDL_UpdateTexture(t, &area, slice.pixels.data(), cut.width() * 4) != 0) {
        if (t != slice.texture) SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* SdlSpriteTextures::PoseTexture(const Picture& p, int width, int height, Slice& slice) {
    const int w = std::max(width, p.poseWidth), h = std::max(height, p.poseHeight);
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SdlSoftwareOutput::Streaming(), w, h);
    if (!t) return nullptr;
    ++poseTexturesMade;
    slice.pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return t;
}

SdlSpriteTextures::Slice& SdlSpriteTextures::SlotFor(Picture& p, bool ahead) {
    // Boxes made ahead and poses have slots of their own: a pose never paints over a box at rest.
    // A pose goes where the last pose was put together: a pulse puts each of its poses together in the
    // same texture (SDL sets a blit up anew, allocating, whenever its target changes), and what this frame
    // has drawn already is not painted over.
    Slice* slot = nullptr;
    if (!ahead)
        for (Slice& s : p.slices)
            if (!s.ahead && s.lastFrame != frame && (!slot || s.composedAt > slot->composedAt)) slot = &s;
    if (slot) return *slot;
    const auto mine = static_cast<std::size_t>(
        std::count_if(p.slices.begin(), p.slices.end(), [&](const Slice& s) { return s.ahead == ahead; }));
    if (mine < (ahead ? boxesKept : posesKept)) {
        p.slices.reserve(boxesKept + posesKept);
        Slice& made = p.slices.emplace_back();
        made.ahead = ahead;
        return made;
    }
    for (Slice& s : p.slices)
        if (s.ahead == ahead && (!slot || s.lastUsed < slot->lastUsed)) slot = &s;
    return *slot;
}

void SdlSpriteTextures::ReservePoses(Picture& p, int width, int height) {
    p.poseWidth = std::max(p.poseWidth, width);
    p.poseHeight = std::max(p.poseHeight, height);
    // Poses are put together by the processor from the picture's pixels, read now.
    PixelsOf(p);
}

void SdlSpriteTextures::MakeReservedPoses() {
    for (auto& [name, e] : entries)
        for (Picture& p : e.pictures) {
            if (p.poseWidth <= 0 || !p.kept) continue;
            Slice* pose = nullptr;
            for (Slice& s : p.slices)
                if (!s.ahead) pose = &s;
            if (!pose) pose = &SlotFor(p, false);
            if (pose->texture && pose->capacityWidth >= p.poseWidth && pose->capacityHeight >= p.poseHeight)
                continue;
            if (SDL_Texture* t = PoseTexture(p, p.poseWidth, p.poseHeight, *pose)) {
                if (pose->texture) SDL_DestroyTexture(pose->texture);
                pose->texture = t;
                pose->capacityWidth = p.poseWidth;
                pose->capacityHeight = p.poseHeight;
                pose->cut = {};  // holds no pose yet
                pose->tinted.Invalidate();
            }
        }
}

bool SdlSpriteTextures::Targetable(SDL_Texture* texture) {
    int access = 0;
    return SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_TARGET;
}

SDL_Texture* SdlSpriteTextures::Streamed(SDL_Texture* made, const SdlSliceComposer::Cut& cut, Slice& slice) {
    // A box at rest is drawn every frame (a bar of the playfield): read back once, straight into a texture
    // the processor blends from, and the texture it was put together in goes.
    SDL_Texture* kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SdlSoftwareOutput::Streaming(),
                                          cut.width(), cut.height());
    if (!kept) return made;
    void* into = nullptr;
    int pitch = 0;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const SDL_Rect area{0, 0, cut.width(), cut.height()};
    bool read = SDL_LockTexture(kept, nullptr, &into, &pitch) == 0;
    read = read && SDL_SetRenderTarget(renderer, made) == 0 &&
           SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, into, pitch) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (into) SDL_UnlockTexture(kept);
    if (!read) {
        SDL_DestroyTexture(kept);
        return made;
    }
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
    if (made == slice.texture) slice.texture = nullptr;
    SDL_DestroyTexture(made);
    return kept;
}

void SdlSpriteTextures::PrepareRemembered(int width, int height) {
    outputWidth = width;
    outputHeight = height;
    recalled = cache.Recall(width, height);
    // A first start: the sizes the game's own sessions drew in a window of this size.
    if (recalled.empty()) recalled = SpritePixelCache::Shipped(settings.shippedSizes, width, height);
    if (!worker) return;
    for (const SpritePixelCache::Size& s : recalled) Request(s.name, s.width, s.height, entries[s.name]);
}

void SdlSpriteTextures::RememberSizes() {
    if (outputWidth <= 0 || cache.folder().empty()) return;
    // What was drawn is remembered afresh, in the order it was first drawn (the title screen's first: the
    // next start makes them first); what was made ahead and not drawn ages a run; what a short run did not
    // get to is kept as it was.
    std::vector<Drawn> all = drawn;
    for (const auto& [name, e] : entries)
        for (const Picture& p : e.pictures)
            if (p.drawnAt != 0) all.push_back({{name, p.askedWidth, p.askedHeight, 0}, p.drawnAt});
    std::stable_sort(all.begin(), all.end(), [](const Drawn& a, const Drawn& b) { return a.at < b.at; });
    std::vector<SpritePixelCache::Size> sizes;
    for (const Drawn& d : all)
        if (!Has(sizes, d.size)) sizes.push_back(d.size);
    for (SpritePixelCache::Size s : recalled) {
        if (Has(sizes, s)) continue;
        if (Has(made, s)) ++s.age;
        if (s.age <= rememberedRuns) sizes.push_back(s);
    }
    cache.Remember(outputWidth, outputHeight, sizes);
}

}  // namespace engine
