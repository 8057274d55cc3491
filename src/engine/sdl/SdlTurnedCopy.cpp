/*
 * Draws a picture tinted, and if asked scaled, mirrored and turned, by working out its pixels on
 * the CPU. DrawTinted and Draw both call Reserve for room, fill the shared pixel buffer with rows
 * packed at the drawn width, and pass it to Show. Show offers the buffer to the output's Blend
 * first and otherwise uploads it to the streaming texture and copies that. Buffer and texture are
 * reused by every call, so their contents last only until the next one.
 */
#include "engine/sdl/SdlTurnedCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/SdlSoftwareOutput.h"
#include "engine/sdl/SdlTintedCopies.h"

namespace engine {

namespace {
constexpr int firstSide = 160;

// The channels of ARGB pixel `p`, its colour weighted by its alpha, scaled by `w`.
struct Sum {
    float a = 0, r = 0, g = 0, b = 0;
    void Add(std::uint32_t p, float w) {
        // Weighting by alpha keeps the colour of clear pixels out of the mix: half opaque red and
        // half clear black give a = 127.5 and r / a = 255, still full red.
        const float alpha = static_cast<float>(p >> 24) * w;
        a += alpha;
        r += static_cast<float>((p >> 16) & 0xff) * alpha;
        g += static_cast<float>((p >> 8) & 0xff) * alpha;
        b += static_cast<float>(p & 0xff) * alpha;
    }
};

std::uint32_t Channel(float v) {
    // The half rounds to nearest; clamping after it keeps 255.5 from spilling into the
    // neighbouring channel once shifted.
    return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}
}  // namespace

SdlTurnedCopy::~SdlTurnedCopy() {
    if (texture) SDL_DestroyTexture(texture);
}

// Each side only grows: 160 by 160 asked for 200 by 50 becomes 200 by 160. When the new texture
// cannot be made, the old one and its capacity stay as they were.
bool SdlTurnedCopy::Reserve(SDL_Renderer* renderer, int w, int h) {
    if (texture && capacityWidth >= w && capacityHeight >= h) return true;
    // Large enough from the start for what the round turns (wings, tiles, a ring's segments).
    const int cw = std::max({w, capacityWidth, firstSide}), ch = std::max({h, capacityHeight, firstSide});
    SDL_Texture* grown =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
    if (!grown) return false;
    if (texture) SDL_DestroyTexture(texture);
    texture = grown;
    capacityWidth = cw;
    capacityHeight = ch;
    pixels.resize(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlTurnedCopy::Show(SDL_Renderer* renderer, int width, int height, int x, int y) {
    if (output && output->Blend(pixels.data(), width, height, width, x, y)) return true;
    // The texture may be larger than the picture, so only its top left corner is written and
    // drawn.
    const SDL_Rect area{0, 0, width, height};
    if (SDL_UpdateTexture(texture, &area, pixels.data(), width * 4) != 0) return false;
    // The tint is in the pixels already; other mods would colour them twice.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect to{x, y, width, height};
    return SDL_RenderCopy(renderer, texture, &area, &to) == 0;
}

bool SdlTurnedCopy::DrawTinted(SDL_Renderer* renderer, const std::uint32_t* from, int width, int height,
                               int x, int y, std::uint32_t tint) {
    if (!from || width <= 0 || height <= 0) return false;
    if (!Reserve(renderer, width, height)) return false;
    SdlTintedCopies::Dye(tint).Apply(from, pixels.data(),
                                     static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return Show(renderer, width, height, x, y);
}

bool SdlTurnedCopy::Draw(SDL_Renderer* renderer, const std::uint32_t* picture, int width, int height,
                         const SDL_FRect& at, double degrees, SDL_FPoint centre, bool flipX, bool flipY,
                         std::uint32_t tint) {
    if (!picture || width <= 0 || height <= 0 || at.w <= 0 || at.h <= 0) return false;
    // Picture pixels per frame pixel: a pose of a bounce or a pulse is drawn from the picture at rest.
    const float toPictureX = static_cast<float>(width) / at.w, toPictureY = static_cast<float>(height) / at.h;
    const double turn = degrees * M_PI / 180.0;
    const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    // `centre` is relative to the corner of `at`; this is the pivot in the frame.
    const float cx = at.x + centre.x, cy = at.y + centre.y;
    // The turned corners' bounds, in whole pixels of the frame.
    float minX = cx, maxX = cx, minY = cy, maxY = cy;
    // Bit 0 of `corner` picks the right edge, bit 1 the bottom one. The bounds start at the pivot,
    // so they take it in even when it lies outside the picture.
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1 ? at.x + at.w : at.x) - cx, y = (corner & 2 ? at.y + at.h : at.y) - cy;
        const float tx = cx + x * c - y * s, ty = cy + x * s + y * c;
        minX = std::min(minX, tx), maxX = std::max(maxX, tx);
        minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
    // Rounded outwards so that partly covered pixels count: 10.3 to 20.2 gives left 10 and width
    // 11.
    const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
    const int w = static_cast<int>(std::ceil(maxX)) - left, h = static_cast<int>(std::ceil(maxY)) - top;
    // An empty area is nothing to draw, not a failure.
    if (w <= 0 || h <= 0) return true;
    if (!Reserve(renderer, w, h)) return false;
    const float inkR = static_cast<float>(tint >> 24) / 255.0f,
                inkG = static_cast<float>((tint >> 16) & 0xff) / 255.0f;
    const float inkB = static_cast<float>((tint >> 8) & 0xff) / 255.0f,
                inkA = static_cast<float>(tint & 0xff) / 255.0f;
    auto pixelAt = [&](int x, int y) -> std::uint32_t {
        // Clear beyond the border, so the picture's edges fade out smoothly.
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return picture[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    };
    // Back through the turn and the scale to the picture, whose pixel centres lie at half pixels; along a row
    // of the frame the picture is walked in a straight line. A mirror is the same walk from the other side.
    const float du = (flipX ? -c : c) * toPictureX, dv = (flipY ? s : -s) * toPictureY;
    for (int row = 0; row < h; ++row) {
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        const float dy = static_cast<float>(top + row) + 0.5f - cy;
        const float dx = static_cast<float>(left) + 0.5f - cx;
        // The first half pixel aims at the frame pixel's centre, the last turns a position back
        // into an index: unturned, at full size and on whole pixels, the picture's first column
        // comes out at exactly 0.
        float u0 = (centre.x + dx * c + dy * s) * toPictureX - 0.5f,
              v0 = (centre.y - dx * s + dy * c) * toPictureY - 0.5f;
        if (flipX) u0 = static_cast<float>(width - 1) - u0;
        if (flipY) v0 = static_cast<float>(height - 1) - v0;
        for (int col = 0; col < w; ++col) {
            const float u = u0 + static_cast<float>(col) * du, v = v0 + static_cast<float>(col) * dv;
            int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
            x0 -= u < static_cast<float>(x0);  // rounded down, below zero too
            y0 -= v < static_cast<float>(y0);
            // Index -1 is let through because its right or lower neighbour is still in the
            // picture.
            if (x0 < -1 || y0 < -1 || x0 >= width || y0 >= height) {
                out[col] = 0;
                continue;
            }
            std::uint32_t p00, p10, p01, p11;
            // With all four neighbours inside, they are read directly, without the bounds checks
            // of pixelAt.
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
                const std::uint32_t* at =
                    picture + static_cast<std::size_t>(y0) * static_cast<std::size_t>(width) + x0;
                p00 = at[0], p10 = at[1], p01 = at[width], p11 = at[width + 1];
            } else {
                p00 = pixelAt(x0, y0), p10 = pixelAt(x0 + 1, y0), p01 = pixelAt(x0, y0 + 1),
                p11 = pixelAt(x0 + 1, y0 + 1);
            }
            if (((p00 | p10 | p01 | p11) >> 24) == 0) {  // nothing there: around the picture
                out[col] = 0;
                continue;
            }
            // Shares of the four neighbours, adding up to 1: fx 0.25 and fy 0.5 give p00 0.375.
            const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
            Sum sum;
            sum.Add(p00, (1 - fx) * (1 - fy));
            sum.Add(p10, fx * (1 - fy));
            sum.Add(p01, (1 - fx) * fy);
            sum.Add(p11, fx * fy);
            // Also reached when the only visible neighbour has weight 0; dividing by the sum would
            // then fail.
            if (sum.a <= 0) {
                out[col] = 0;
                continue;
            }
            // Dividing the alpha back out leaves plain colour, as SDL_BLENDMODE_BLEND expects,
            // since it multiplies by alpha itself.
            const float unweigh = 1.0f / sum.a;
            out[col] = Channel(sum.a * inkA) << 24 | Channel(sum.r * unweigh * inkR) << 16 |
                       Channel(sum.g * unweigh * inkG) << 8 | Channel(sum.b * unweigh * inkB);
        }
    }
    return Show(renderer, w, h, left, top);
}

}  // namespace engine
