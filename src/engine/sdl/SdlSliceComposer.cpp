#include "engine/sdl/SdlSliceComposer.h"

#include <SDL.h>

namespace engine {

SDL_Texture* SdlSliceComposer::Compose(SDL_Renderer* renderer, SDL_Texture* picture, const Cut& cut,
                                       SDL_Texture* into) {
    if (cut.width() <= 0 || cut.height() <= 0) return nullptr;
    SDL_Texture* made = into ? into
                             : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                 cut.width(), cut.height());
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, made) != 0) {
        if (!into) SDL_DestroyTexture(made);
        return nullptr;
    }
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    // Copied, not blended: the pieces meet without overlapping, so each pixel is what the piece's own
    // draw would have blended over the frame.
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{cut.sourceX[col], cut.sourceY[row], cut.sourceX[col + 1] - cut.sourceX[col],
                               cut.sourceY[row + 1] - cut.sourceY[row]};
            const SDL_Rect dst{cut.x[col], cut.y[row], cut.x[col + 1] - cut.x[col],
                               cut.y[row + 1] - cut.y[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopy(renderer, picture, &src, &dst);
        }
    // The picture is left copying: a pulse puts it together again every frame, and a change of its blend
    // mode would make SDL set the blit up anew (and allocate) each time. Its own draws set their mode.
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, drawBlend);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

}  // namespace engine
