#pragma once
#include <cstddef>
#include <string>

#include "engine/render/Picture.h"

namespace engine {

class SpritePixelCache;

// One sprite's SVG made into pixels at about the size asked (the rasteriser keeps the drawing's shape),
// through the pixel cache when one is given. It touches no renderer and writes no log, so it runs on the
// sprite worker as well as on the main thread.
class SpriteRaster {
  public:
    // Larger SVG files are refused: the rasteriser's time grows much faster than a drawing's size (a
    // 60 KiB path of random points takes most of a second, the game's own drawings are under 30 KiB).
    static constexpr std::size_t maxFileSize = 64 * 1024;

    struct Result {
        Picture pixels;  // ARGB
        bool opaque = false;
        bool fromCache = false;
        std::string error;  // set when there are no pixels: one line naming the file and why
    };

    // `path` is the SVG file, `name` the sprite's name in the cache.
    static Result Make(const std::string& name, const std::string& path, int width, int height,
                       const SpritePixelCache* cache);
};

}  // namespace engine
