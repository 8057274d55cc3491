#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/sdl/SpritePixelCache.h"
#include "engine/sdl/SpriteRaster.h"
#include "engine/sdl/software/SdlSliceComposer.h"
#include "engine/sdl/software/SdlTintedCopies.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SpriteRasterWorker;

// Textures of the SVG sprites, rasterised at each size the window draws them, so SDL copies them as they
// are instead of resampling them (a software renderer's resampling is slow and goes through temporary
// pictures). With background rasterising (a window), a size not made yet is drawn from the nearest
// picture that serves, and queued for the sprite worker once it has been drawn for half a second: the
// sizes a bounce or a pulse passes through are never made (the renderer draws them from the picture at
// rest), a size that stays is. Pictures come from the pixel cache on disk when it has them. Without it
// (pictures in memory, tests) every size is made when first drawn, so a picture never depends on timing.
class SdlSpriteTextures {
  public:
    // The picture put together as a 9-slice of one size, in white, with its tinted copies. Its texture
    // may be larger (it held a larger one before): the picture is its top left cut.width() × cut.height().
    struct Slice {
        SdlSliceComposer::Cut cut;
        SDL_Texture* texture = nullptr;
        int capacityWidth = 0, capacityHeight = 0;
        std::vector<std::uint32_t> pixels;  // the texture's, for its tinted copies; empty when unread
        SdlTintedCopies tinted;
        std::uint64_t lastUsed = 0;
        std::uint64_t lastFrame = 0;  // the frame it was last drawn in
        bool ahead = false;           // made ahead: a box at rest
        int composedAt = 0;           // the count of pictures put together when it was
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels of the texture
        bool opaque = false;        // no transparent pixel: drawn untinted it needs no blending
        // Copies made from the pixels a small picture keeps: mirrored (left-right, upside down, both;
        // [0] is the picture itself), and for each of those its tinted and faded copies.
        SDL_Texture* mirrors[4] = {};
        SdlTintedCopies tinted[4];
        // ARGB, rows of `width`: where a software renderer keeps them, or read back into `pixels`, when
        // first needed; nullptr until then.
        const std::uint32_t* kept = nullptr;
        std::vector<std::uint32_t> pixels;
        std::vector<Slice> slices;
        int poseWidth = 0, poseHeight = 0;    // the largest pose a bounce puts it together in, made ahead
        int askedWidth = 0, askedHeight = 0;  // the size asked of the rasteriser (it keeps the SVG's shape)
        std::uint64_t lastUsed = 0;
        // When it was first drawn at its own size, as a size to remember (0: not yet).
        std::uint64_t drawnAt = 0;
        bool plain = false;  // drawn as it is (not only put together as a 9-slice): its copies need pixels
        // A large 9-slice picture (a popup's panel) gives its texture up once put together: it is made
        // again, from the pixel cache, only for a box it has not been put together for.
        bool released = false;
        std::string name;
    };

    struct Settings {
        bool background = false;   // rasterise on the sprite worker
        std::string cacheFolder;   // raw pixels kept on disk; empty: none
        std::string shippedSizes;  // the folder of the sizes the game ships for a first start; empty: none
        // Make mirrored and tinted copies (a software renderer: it copies a texture as it is several times
        // faster than it tints or turns one); a GPU tints and turns for nothing.
        bool copies = true;
    };

    SdlSpriteTextures(SDL_Renderer* renderer, Settings settings);
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    // The sprite's picture for drawing at about width × height pixels; a null texture when the asset
    // cannot be read (said once in the log).
    // `slicing`: to be put together as a 9-slice (a picture that gave its texture up is not made again).
    // `remember`: a size the next start makes ahead (not one shown seldom, an advertisement's card).
    Picture& Get(const std::string& name, float width, float height, bool slicing = false,
                 bool remember = true);
    // What SDL's software renderer draws from (SdlSoftwareDrawing): copies, boxes put together, poses. An
    // accelerated renderer tints, turns and slices the picture itself as it draws, and asks for none of it.
    //
    // The texture for drawing the picture mirrored as asked in `tint` (SdlTintedCopies::Key): a copy with
    // the tint in its pixels when it can have one (`inked` is then true: draw it in white), else one for
    // SDL to tint. A picture too large to keep its pixels has no copies: SDL flips and tints it.
    SDL_Texture* TextureFor(Picture& picture, bool flipX, bool flipY, std::uint32_t tint, bool& inked);
    // The picture's pixels (ARGB rows), read back when first asked for; nullptr when it keeps none (too
    // large, unreadable, or a renderer that tints and turns for nothing).
    const std::uint32_t* PixelsOf(Picture& picture);
    // The picture put together as `cut`, tinted like TextureFor; nullptr when it cannot be made (the
    // renderer cannot draw into textures).
    // `ahead`: made ahead of its first draw (a box at rest), kept over the poses a pulse passes through.
    SDL_Texture* SlicedTexture(Picture& picture, const SdlSliceComposer::Cut& cut, std::uint32_t tint,
                               bool& inked, bool ahead = false);
    // Makes ready ahead what the poses of a bounce are put together with, so that nothing is made as the
    // bounce plays: the picture's pixels now, and with MakeReservedPoses, once every pose has been
    // reserved, a texture as large as the largest (`width` × `height`).
    void ReservePoses(Picture& picture, int width, int height);
    void MakeReservedPoses();

    // Asks for the sprite at that size ahead of its first draw (made on the worker when there is one).
    void Prepare(const std::string& name, float width, float height);
    // The picture made for exactly that size, or nullptr (asked of the worker, or made now without one;
    // nullptr too when the sprite cannot be read).
    Picture* Ready(const std::string& name, float width, float height);
    // Whether the worker is still to deliver that size.
    bool Pending(const std::string& name, float width, float height) const;
    // Once a frame: textures for what the worker finished.
    void TakeFinished();
    // Once a frame, before drawing: tinted copies drawn this frame are not painted over.
    void BeginFrame() { ++frame; }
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
    // Counts every picture made or replaced: a drawing from the same commands may then look otherwise.
    std::uint64_t changes() const { return changed; }
    // Sliced pictures put together so far.
    int compositions() const { return composed; }
    // Textures made for the poses of bounces and pulses so far.
    int poseTextures() const { return poseTexturesMade; }
    int pictureCount(const std::string& name) const;

    // Whether a picture made at `have` pixels serves a draw `need` pixels long (each side alike) while
    // the picture of its own size is being made.
    static bool Serves(int have, float need);

  private:
    struct Entry {
        // A size drawn from a stand-in, since which frame in a row, and the last frame it was.
        struct Linger {
            int width = 0, height = 0;
            std::uint64_t since = 0, last = 0;
        };
        std::vector<Picture> pictures;
        std::vector<std::pair<int, int>> queued;  // sizes asked of the worker
        std::array<Linger, 4> lingering{};
        bool failed = false;
    };
    // Whether a size drawn from a stand-in this frame has been for long enough to be made for itself.
    bool Lingers(Entry& entry, int width, int height);
    bool Make(const std::string& name, int width, int height, Entry& entry);
    // A texture for pixels made of the sprite at that asked size; false (and the error in the log, when
    // `report`) when there are none.
    bool Adopt(const std::string& name, int width, int height, SpriteRaster::Result& made, Entry& entry,
               bool report);
    void Request(const std::string& name, int width, int height, Entry& entry);
    void RememberSizes();
    // The texture of a picture that gave it up, made again; false when it cannot be.
    bool Remake(Picture& picture);
    // `slice`'s texture (or a new one) holding `cut` of the picture put together from its pixels.
    SDL_Texture* ComposedPose(const Picture& p, const std::uint32_t* source, const SdlSliceComposer::Cut& cut,
                              Slice& slice);
    // A box at rest put together in `made` by the renderer, moved to a texture the processor blends from;
    // `made` itself when it cannot be.
    SDL_Texture* Streamed(SDL_Texture* made, const SdlSliceComposer::Cut& cut, Slice& slice);
    static bool Targetable(SDL_Texture* texture);
    // The slot a new box made ahead, or a new pose, is put together in.
    Slice& SlotFor(Picture& picture, bool ahead);
    // A texture for poses of at least width × height, and room in `slice`'s pixels for it.
    SDL_Texture* PoseTexture(const Picture& picture, int width, int height, Slice& slice);
    static void Free(Picture& picture);

    SDL_Renderer* renderer;
    Settings settings;
    SpritePixelCache cache;
    std::unique_ptr<SpriteRasterWorker> worker;
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t uses = 0;
    std::uint64_t frame = 0;
    std::uint32_t opaqueFormat = 0;  // of opaque pictures' textures: ARGB, or the window's own format
    int largestSide = 4096;          // of a picture, in pixels
    std::vector<std::uint32_t> mirrored, tintScratch;  // pixels on their way to a copy, reused
    int rasterised = 0;
    int composed = 0;
    int poseTexturesMade = 0;
    std::uint64_t changed = 0;
    bool exact = false;
    // The output size whose drawn sizes are remembered, the sizes it recalled, those made and those drawn
    // this run.
    int outputWidth = 0, outputHeight = 0;
    std::vector<SpritePixelCache::Size> recalled, made;
    // Sizes drawn whose pictures have gone (the rest are found in the pictures), and when first drawn.
    struct Drawn {
        SpritePixelCache::Size size;
        std::uint64_t at = 0;
    };
    std::vector<Drawn> drawn;
};

}  // namespace engine
