#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Picture.h"

namespace engine {

// Rasterised sprites kept on disk as raw pixels ($XDG_CACHE_HOME/iceberry/sprites, else ~/.cache/...), one
// file per sprite and size, stamped with a hash of the SVG it was made from: reading 2 MB of pixels back
// is a small part of rasterising the night backdrop again. What is read back is checked whole (stamp,
// size, a checksum of the pixels); a file that fails is ignored and made again, never shown.
// It also remembers which sizes of which sprites a window of a given size drew, so the next start can
// make them all behind the splash. Safe to use from several threads (files are replaced atomically).
class SpritePixelCache {
  public:
    struct Size {
        std::string name;
        int width = 0, height = 0;
        int age = 0;  // runs since it was last drawn
    };

    // An empty folder keeps nothing.
    explicit SpritePixelCache(std::string folder) : dir(std::move(folder)) {}
    // The user's cache folder for sprites; empty when neither XDG_CACHE_HOME nor HOME is set.
    static std::string DefaultFolder();

    // True with the pixels and their opacity when a whole, undamaged file for exactly this sprite, asked
    // size and source is there.
    bool Load(const std::string& name, int width, int height, std::uint64_t source, Picture& pixels,
              bool& opaque) const;
    void Store(const std::string& name, int width, int height, std::uint64_t source, const Picture& pixels,
               bool opaque) const;

    // The sizes drawn in a window of that output size.
    std::vector<Size> Recall(int outputWidth, int outputHeight) const;
    void Remember(int outputWidth, int outputHeight, const std::vector<Size>& sizes) const;

    // A 64-bit hash of bytes (not cryptographic: it tells versions of a file, and damaged data, apart).
    static std::uint64_t Hash(const void* data, std::size_t size);
    const std::string& folder() const { return dir; }

  private:
    std::string PathOf(const std::string& name, int width, int height) const;
    std::string dir;
};

}  // namespace engine
