#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/sdl/SpritePixelCache.h"
#include "engine/sdl/SpriteRaster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SpriteRasterWorker;

// Textures of the SVG sprites, rasterised at each size the window draws them, so SDL copies them as they
// are instead of resampling them (a software renderer's resampling is slow and goes through temporary
// pictures). With background rasterising (a window), a size not made yet is queued for the sprite worker
// and drawn meanwhile from the nearest picture that serves; pictures come from the pixel cache on disk
// when it has them. Without it (pictures in memory, tests) every size is made when first drawn, so a
// picture never depends on timing.
class SdlSpriteTextures {
  public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels of the texture
        bool opaque = false;        // no transparent pixel: drawn untinted it needs no blending
        // Copies for the other ways of drawing it, made from the pixels a small picture keeps: mirrored
        // (left-right, upside down, both), and tinted or faded where another draw of the same frame is
        // not (a software renderer sets its copy up again whenever a texture's kind of tint changes).
        SDL_Texture* copies[16] = {};
        int ownWay = -1;  // the way of drawing the texture itself serves: the first one drawn
        std::vector<std::uint32_t> pixels;    // ARGB, rows of `width`; empty for large pictures
        int askedWidth = 0, askedHeight = 0;  // the size asked of the rasteriser (it keeps the SVG's shape)
        std::uint64_t lastUsed = 0;
        bool drawn = false;  // drawn at its own size at least once
    };

    struct Settings {
        bool background = false;  // rasterise on the sprite worker
        std::string cacheFolder;  // raw pixels kept on disk; empty: none
    };

    SdlSpriteTextures(SDL_Renderer* renderer, Settings settings);
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    // The sprite's picture for drawing at about width × height pixels; a null texture when the asset
    // cannot be read (said once in the log).
    Picture& Get(const std::string& name, float width, float height);
    // The texture for drawing the picture mirrored as asked, tinted (a colour other than white) or faded
    // (not fully opaque): the picture's own for the first such way it is drawn, a copy for the others. A
    // picture too large to keep its pixels has no copies: it is then flipped by SDL.
    SDL_Texture* TextureFor(Picture& picture, bool flipX, bool flipY, bool tinted, bool faded);
    // Asks for the sprite at that size ahead of its first draw (made on the worker when there is one).
    void Prepare(const std::string& name, float width, float height);
    // Once a frame: textures for what the worker finished.
    void TakeFinished();
    // Waits for the worker's queue and takes what it made.
    void FinishBackgroundWork();
    // While on, every sprite is drawn from a picture of its own size, made at once if need be (a
    // screenshot shows what a run without background rasterising would).
    void SetExact(bool on) { exact = on; }
    // The sizes a window of that output size drew last time are asked for now; the sizes drawn this time
    // are remembered for the next start.
    void PrepareRemembered(int outputWidth, int outputHeight);

    // SVG rasterisations so far (pictures read back from the cache do not count).
    int rasterisations() const { return rasterised; }
    int pictureCount(const std::string& name) const;

    // Whether a picture made at `have` pixels serves a draw `need` pixels long (each side alike) while
    // the picture of its own size is being made.
    static bool Serves(int have, float need);

  private:
    struct Entry {
        std::vector<Picture> pictures;
        std::vector<std::pair<int, int>> queued;  // sizes asked of the worker
        bool failed = false;
    };
    bool Make(const std::string& name, int width, int height, Entry& entry);
    // A texture for pixels made of the sprite at that asked size; false (and the error in the log, when
    // `report`) when there are none.
    bool Adopt(const std::string& name, int width, int height, SpriteRaster::Result& made, Entry& entry,
               bool report);
    void Request(const std::string& name, int width, int height, Entry& entry);
    void RememberSizes();
    static void Free(Picture& picture);

    SDL_Renderer* renderer;
    Settings settings;
    SpritePixelCache cache;
    std::unique_ptr<SpriteRasterWorker> worker;
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t uses = 0;
    int rasterised = 0;
    bool exact = false;
    // The output size whose drawn sizes are remembered, the sizes it recalled, those made and those drawn
    // this run.
    int outputWidth = 0, outputHeight = 0;
    std::vector<SpritePixelCache::Size> recalled, made, drawn;
};

}  // namespace engine
