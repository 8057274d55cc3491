/*
 * Writes pictures straight into the surface the software renderer draws to, in place of an SDL
 * render copy. Ready finds that surface, flushes the renderer's queue and works out the clip;
 * SdlBlender then gets the rows. A false return comes before any pixel of the picture is written,
 * so the caller can still draw it through SDL.
 */
#include "engine/sdl/software/SdlSoftwareOutput.h"

#include <SDL.h>

#include "engine/sdl/software/SdlBlender.h"
#include "engine/sdl/software/SdlDimmer.h"

namespace engine {

SDL_Surface* SdlSoftwareOutput::Surface() const {
    if (SDL_GetRenderTarget(renderer)) return nullptr;
    if (target) return target;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

SDL_Surface* SdlSoftwareOutput::Ready(SDL_Rect& clip) {
    SDL_Surface* out = Surface();
    // The flush comes last, once the surface is known to be usable: SDL may still hold earlier
    // draws in its queue, and they would otherwise land on top of the pixels written next.
    if (!out || !out->format || !SdlDimmer::Supports(*out->format) || SDL_RenderFlush(renderer) != 0)
        return nullptr;
    clip = {0, 0, out->w, out->h};
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    return out;
}

bool SdlSoftwareOutput::Blend(const std::uint32_t* pixels, int width, int height, int pitch, int x, int y) {
    if (!pixels || width <= 0 || height <= 0) return false;
    SDL_Rect clip{};
    SDL_Surface* out = Ready(clip);
    if (!out) return false;
    SdlBlender::Blend(out, clip, pixels, width, height, pitch, x, y);
    return true;
}

bool SdlSoftwareOutput::BlendTexture(SDL_Texture* texture, int width, int height, int x, int y) {
    return Put(texture, width, height, x, y, false);
}

bool SdlSoftwareOutput::CopyTexture(SDL_Texture* texture, int width, int height, int x, int y) {
    return Put(texture, width, height, x, y, true);
}

bool SdlSoftwareOutput::Put(SDL_Texture* texture, int width, int height, int x, int y, bool copy) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || width <= 0 || height <= 0 || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        access != Streaming() || width > w || height > h)
        return false;
    SDL_Rect clip{};
    SDL_Surface* out = Ready(clip);
    // A copy needs the surface's own layout, a blend ARGB8888: over an RGB888 surface an ARGB8888
    // texture can be blended but not copied.
    if (!out || format != (copy ? out->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888})) return false;
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, width, height};
    if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return false;
    const auto* from = static_cast<const std::uint32_t*>(pixels);
    // SDL gives the pitch in bytes, SdlBlender is passed pixels: 400 bytes a row become 100.
    if (copy)
        SdlBlender::Copy(out, clip, from, width, height, pitch / 4, x, y);
    else
        SdlBlender::Blend(out, clip, from, width, height, pitch / 4, x, y);
    SDL_UnlockTexture(texture);
    return true;
}

int SdlSoftwareOutput::Streaming() {
    return SDL_TEXTUREACCESS_STREAMING;
}

}  // namespace engine
