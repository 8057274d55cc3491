#include "engine/sdl/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <string>

#include "engine/app/RegularFile.h"
#include "engine/render/SvgWork.h"
#include "engine/sdl/SpritePixelCache.h"

namespace engine {
namespace {
bool ReadSmallFile(const std::string& path, std::string& bytes, std::string& error) {
    RegularFile::Result file = RegularFile::Read(path, SpriteRaster::maxFileSize);
    switch (file.status) {
        case RegularFile::Status::Read:
            bytes = std::move(file.text);
            return true;
        case RegularFile::Status::TooLarge:
            error = "Cannot draw the sprite " + path + ": it is " + std::to_string(file.size / 1024) +
                    " KiB, more than the " + std::to_string(SpriteRaster::maxFileSize / 1024) +
                    " KiB a sprite may be";
            return false;
        case RegularFile::Status::Missing:
            error = "Cannot read the sprite " + path + ": no such file";
            return false;
        default:
            error = "Cannot read the sprite " + path + ": " + file.reason;
            return false;
    }
}

// The rasteriser rounds its size up, so a picture asked at 540 × 960 may come 540 × 961 with a clear last
// row; it is cut to the size asked, so it is copied unscaled and its opacity is seen.
void CopyCropped(SDL_Surface* s, int width, int height, Picture& out) {
    // Only an excess of exactly one is cut: asked for 540 × 960, a 540 × 700 drawing keeps its 700
    // rows.
    out.width = s->w == width + 1 ? width : s->w;
    out.height = s->h == height + 1 ? height : s->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // Row by row, because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < out.height; ++y)
        SDL_memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width),
                   static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                   static_cast<std::size_t>(out.width) * 4);
}

bool AllOpaque(const Picture& p) {
    for (std::uint32_t v : p.pixels)
        if ((v >> 24) != 0xff) return false;
    return true;
}
}  // namespace

SpriteRaster::Result SpriteRaster::Make(const std::string& name, const std::string& path, int width,
                                        int height, const SpritePixelCache* cache) {
    Result r;
    std::string svg;
    if (!ReadSmallFile(path, svg, r.error)) return r;
    const std::uint64_t source = SpritePixelCache::Hash(svg.data(), svg.size());
    if (cache && cache->Load(name, width, height, source, r.pixels, r.opaque)) {
        r.fromCache = true;
        return r;
    }
    // A small file can still hold a drawing that would take the rasteriser minutes.
    if (std::string why = SvgWork::Refusal(svg, width, height); !why.empty()) {
        r.error = "Cannot draw the sprite " + path + ": " + why;
        return r;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!drawn) {
        r.error = "Cannot draw the sprite " + path + ": " + IMG_GetError();
        return r;
    }
    // ARGB is what every renderer takes as it is (the software one then copies rows without converting).
    SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? drawn
                            : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb || SDL_LockSurface(argb) != 0) {
        r.error = "Cannot draw the sprite " + path + ": " + SDL_GetError();
    } else {
        CopyCropped(argb, width, height, r.pixels);
        SDL_UnlockSurface(argb);
        r.opaque = AllOpaque(r.pixels);
        if (cache) cache->Store(name, width, height, source, r.pixels, r.opaque);
    }
    if (argb && argb != drawn) SDL_FreeSurface(argb);
    SDL_FreeSurface(drawn);
    return r;
}

}  // namespace engine
