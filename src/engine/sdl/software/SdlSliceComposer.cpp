#include "engine/sdl/software/SdlSliceComposer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

namespace {
// Where each pixel of a piece `to` wide samples the piece `from` wide starting at `start`: its two source
// pixels and the weight of the second, pixel centres mapped onto pixel centres.
struct Tap {
    int first = 0, second = 0;
    float weight = 0;
};
void Taps(int start, int from, int to, Tap* taps) {
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float at =
            std::clamp((static_cast<float>(i) + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(from - 1));
        const int first = static_cast<int>(at);
        taps[i] = {start + first, start + std::min(first + 1, from - 1), at - static_cast<float>(first)};
    }
}
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, float w) {
    // Either end alone is itself (x + 0 · w, rounded, is x): a pose's corners are copied, and where the
    // picture's neighbours are alike (a panel's even fill, the run of a gradient) no weighing is done.
    if (a == b || w == 0) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float x = static_cast<float>((a >> shift) & 0xff), y = static_cast<float>((b >> shift) & 0xff);
        out |= static_cast<std::uint32_t>(x + (y - x) * w + 0.5f) << shift;
    }
    return out;
}
}  // namespace

void SdlSliceComposer::ComposePixels(const std::uint32_t* pixels, int width, int height, const Cut& cut,
                                     std::vector<std::uint32_t>& out) {
    const int w = cut.width(), h = cut.height();
    // Every pixel is written below.
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The taps of every column and row of the made picture, kept with the pixels' own memory.
    static thread_local std::vector<Tap> columns, rows;
    columns.resize(static_cast<std::size_t>(w));
    rows.resize(static_cast<std::size_t>(h));
    for (int i = 0; i < 3; ++i) {
        const int fromW = std::min(cut.sourceX[i + 1], width) - cut.sourceX[i], toW = cut.x[i + 1] - cut.x[i];
        if (fromW > 0 && toW > 0) Taps(cut.sourceX[i], fromW, toW, columns.data() + cut.x[i]);
        const int fromH = std::min(cut.sourceY[i + 1], height) - cut.sourceY[i],
                  toH = cut.y[i + 1] - cut.y[i];
        if (fromH > 0 && toH > 0) Taps(cut.sourceY[i], fromH, toH, rows.data() + cut.y[i]);
    }
    for (int y = 0; y < h; ++y) {
        const Tap& r = rows[static_cast<std::size_t>(y)];
        const std::uint32_t* top =
            pixels + static_cast<std::size_t>(r.first) * static_cast<std::size_t>(width);
        const std::uint32_t* bottom =
            pixels + static_cast<std::size_t>(r.second) * static_cast<std::size_t>(width);
        std::uint32_t* to = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        // A row on a source row (a border's rows, a pose no taller than the picture's) reads only it.
        if (r.weight == 0 || r.first == r.second) {
            for (int x = 0; x < w; ++x) {
                const Tap& c = columns[static_cast<std::size_t>(x)];
                to[x] = Mix(top[c.first], top[c.second], c.weight);
            }
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const Tap& c = columns[static_cast<std::size_t>(x)];
            to[x] = Mix(Mix(top[c.first], top[c.second], c.weight),
                        Mix(bottom[c.first], bottom[c.second], c.weight), r.weight);
        }
    }
}

}  // namespace engine
