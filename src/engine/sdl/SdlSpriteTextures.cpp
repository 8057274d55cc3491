#include "engine/sdl/SdlSpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/app/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/sdl/SpriteRasterWorker.h"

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
constexpr int maxSide = 4096;
// Pictures up to this many pixels keep theirs, for their copies (the penguin runs both ways, the white
// coin is drawn white and dyed).
constexpr int keptPixels = 256 * 256;
// Sizes of one sprite kept at once: a growing effect passes through a few dozen.
constexpr std::size_t picturesKept = 40;
// A size not drawn for this many runs is no longer made ahead.
constexpr int rememberedRuns = 8;

int Side(float v) {
    return std::clamp(static_cast<int>(std::ceil(std::max(v, 1.0f))), 1, maxSide);
}

std::string PathOf(const std::string& name) {
    return AppPaths::Asset("sprites/" + name + ".svg");
}

SDL_Texture* Upload(SDL_Renderer* renderer, const Picture& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       pixels.width, pixels.height);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), pixels.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SdlSpriteTextures::Picture& Nothing() {
    static SdlSpriteTextures::Picture none;
    return none;
}
}  // namespace

SdlSpriteTextures::SdlSpriteTextures(SDL_Renderer* r, Settings s)
    : renderer(r), settings(std::move(s)), cache(settings.cacheFolder) {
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
    for (SDL_Texture* t : p.copies)
        if (t) SDL_DestroyTexture(t);
    p = {};
}

bool SdlSpriteTextures::Serves(int have, float need) {
    return have > 0 && need <= have * largest && need >= have * smallest;
}

int SdlSpriteTextures::pictureCount(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() ? 0 : static_cast<int>(it->second.pictures.size());
}

SdlSpriteTextures::Picture& SdlSpriteTextures::Get(const std::string& name, float width, float height) {
    Entry& e = entries[name];
    if (e.failed) return Nothing();
    const int w = Side(width), h = Side(height);
    Picture* standIn = nullptr;
    for (Picture& p : e.pictures) {
        if (p.askedWidth == w && p.askedHeight == h) {
            p.lastUsed = ++uses;
            if (!p.drawn && outputWidth > 0) drawn.push_back({name, w, h, 0});
            p.drawn = true;
            return p;
        }
        if (worker && !exact && Serves(p.askedWidth, width) && Serves(p.askedHeight, height) &&
            (!standIn || std::abs(p.askedWidth - w) < std::abs(standIn->askedWidth - w)))
            standIn = &p;
    }
    if (standIn) {
        Request(name, w, h, e);
        standIn->lastUsed = ++uses;
        return *standIn;
    }
    if (!Make(name, w, h, e)) {
        e.failed = true;
        return Nothing();
    }
    if (outputWidth > 0) drawn.push_back({name, w, h, 0});
    e.pictures.back().drawn = true;
    return e.pictures.back();
}

void SdlSpriteTextures::Prepare(const std::string& name, float width, float height) {
    if (!worker) return;
    Entry& e = entries[name];
    if (e.failed) return;
    const int w = Side(width), h = Side(height);
    for (const Picture& p : e.pictures)
        if (p.askedWidth == w && p.askedHeight == h) return;
    Request(name, w, h, e);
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
    SDL_Texture* texture = Upload(renderer, result.pixels);
    if (!texture) {
        if (report) Log::Error("Cannot make a texture of the sprite " + PathOf(name) + ": " + SDL_GetError());
        return false;
    }
    if (!result.fromCache) ++rasterised;
    Picture p;
    p.texture = texture;
    p.width = result.pixels.width;
    p.height = result.pixels.height;
    p.opaque = result.opaque;
    p.askedWidth = width;
    p.askedHeight = height;
    p.lastUsed = ++uses;
    if (p.width * p.height <= keptPixels) p.pixels = std::move(result.pixels.pixels);
    if (e.pictures.size() >= picturesKept) {  // the size drawn longest ago gives way
        auto oldest =
            std::min_element(e.pictures.begin(), e.pictures.end(),
                             [](const Picture& a, const Picture& b) { return a.lastUsed < b.lastUsed; });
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

SDL_Texture* SdlSpriteTextures::TextureFor(Picture& p, bool flipX, bool flipY, bool tinted, bool faded) {
    const int mirror = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    const int way = mirror * 4 + (tinted ? 1 : 0) + (faded ? 2 : 0);
    if (mirror == 0 && (p.ownWay < 0 || p.ownWay == way)) {
        p.ownWay = way;
        return p.texture;
    }
    if (SDL_Texture* made = p.copies[way]) return made;
    if (p.pixels.empty()) return p.texture;
    engine::Picture copy;
    copy.width = p.width;
    copy.height = p.height;
    copy.pixels.resize(p.pixels.size());
    const auto w = static_cast<std::size_t>(p.width), h = static_cast<std::size_t>(p.height);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            copy.pixels[(flipY ? h - 1 - y : y) * w + (flipX ? w - 1 - x : x)] = p.pixels[y * w + x];
    SDL_Texture* t = Upload(renderer, copy);
    if (!t) {
        p.pixels.clear();  // drawn by SDL from the picture's own texture from now on
        return p.texture;
    }
    p.copies[way] = t;
    return t;
}

void SdlSpriteTextures::PrepareRemembered(int width, int height) {
    outputWidth = width;
    outputHeight = height;
    recalled = cache.Recall(width, height);
    if (!worker) return;
    for (const SpritePixelCache::Size& s : recalled) Request(s.name, s.width, s.height, entries[s.name]);
}

void SdlSpriteTextures::RememberSizes() {
    if (outputWidth <= 0 || cache.folder().empty()) return;
    // What was drawn is remembered afresh; what was made ahead and not drawn ages a run; what a short run
    // did not get to is kept as it was.
    std::vector<SpritePixelCache::Size> sizes = drawn;
    for (SpritePixelCache::Size s : recalled) {
        if (Has(sizes, s)) continue;
        if (Has(made, s)) ++s.age;
        if (s.age <= rememberedRuns) sizes.push_back(s);
    }
    cache.Remember(outputWidth, outputHeight, sizes);
}

}  // namespace engine
