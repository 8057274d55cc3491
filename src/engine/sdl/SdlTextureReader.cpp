/*
 * Reads a texture back into memory as tightly packed ARGB rows by making it the render target for
 * a moment.
 */
#include "engine/sdl/SdlTextureReader.h"

#include <SDL.h>

namespace engine {

bool SdlTextureReader::Read(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                            std::vector<std::uint32_t>& pixels) {
    pixels.clear();
    if (!texture || width <= 0 || height <= 0) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const SDL_Rect area{0, 0, width, height};
    const bool ok =
        SDL_SetRenderTarget(renderer, texture) == 0 &&
        SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    // Restored after a failure too, or later drawing would land in the texture.
    SDL_SetRenderTarget(renderer, previous);
    if (!ok) pixels.clear();
    return ok;
}

}  // namespace engine
