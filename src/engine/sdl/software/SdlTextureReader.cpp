/*
 * Gets at a texture's ARGB pixels in two ways. Where returns the address a lock reports and copies
 * nothing; Read fills the caller's vector, from a lock for an ARGB8888 streaming texture and
 * through the render target for others. Both count on a software renderer's locked streaming
 * texture still showing its current pixels.
 */
#include "engine/sdl/software/SdlTextureReader.h"

#include <SDL.h>

#include <cstring>

#include "engine/sdl/software/SdlSoftwareOutput.h"

namespace engine {

const std::uint32_t* SdlTextureReader::Where(SDL_Texture* texture, int width) {
    int access = 0, w = 0;
    Uint32 format = 0;
    if (!texture || width <= 0 || SDL_QueryTexture(texture, &format, &access, &w, nullptr) != 0 ||
        access != SdlSoftwareOutput::Streaming() || format != SDL_PIXELFORMAT_ARGB8888 || w != width)
        return nullptr;
    void* at = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &at, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(texture);  // writes nothing back: the pixels are where it said
    // The caller is given no pitch, so rows must follow one another without a gap: a width of 100
    // needs exactly 400 bytes.
    return pitch == width * 4 ? static_cast<const std::uint32_t*>(at) : nullptr;
}

bool SdlTextureReader::Read(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                            std::vector<std::uint32_t>& pixels) {
    pixels.clear();
    if (!texture || width <= 0 || height <= 0) return false;
    int access = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 &&
        access == SdlSoftwareOutput::Streaming() && format == SDL_PIXELFORMAT_ARGB8888) {
        // Where a software renderer keeps it: copied as it is.
        void* from = nullptr;
        int pitch = 0;
        const SDL_Rect area{0, 0, width, height};
        if (SDL_LockTexture(texture, &area, &from, &pitch) != 0) return false;
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // Row by row, as the texture's pitch may be larger than the width × 4 bytes of a packed
        // row.
        for (int row = 0; row < height; ++row)
            std::memcpy(pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                        static_cast<const std::uint8_t*>(from) + static_cast<std::ptrdiff_t>(row) * pitch,
                        static_cast<std::size_t>(width) * 4);
        SDL_UnlockTexture(texture);
        return true;
    }
    // A streaming texture in another layout also comes here and fails, since SDL accepts only
    // target textures as render targets.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const SDL_Rect area{0, 0, width, height};
    const bool ok =
        SDL_SetRenderTarget(renderer, texture) == 0 &&
        SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    // Put back on failure too, or later draws could go into the texture.
    SDL_SetRenderTarget(renderer, previous);
    if (!ok) pixels.clear();
    return ok;
}

}  // namespace engine
