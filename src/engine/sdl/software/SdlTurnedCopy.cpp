#include "engine/sdl/software/SdlTurnedCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sdl/software/SdlSoftwareOutput.h"
#include "engine/sdl/software/SdlTintedCopies.h"

namespace engine {

namespace {
constexpr int firstSide = 160;

std::int32_t Fixed(float f) {
    return static_cast<std::int32_t>(std::lround(f * 65536.0f));
}

// The picture between four neighbouring pixels at (fx, fy) of the way from the first, in 256ths: their
// colours weighed by their alpha (a clear pixel lends no colour to its neighbours), as straight ARGB.
std::uint32_t Between(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, unsigned fx,
                      unsigned fy) {
    const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy,
                        w11 = fx * fy;  // 65536 in all
    const std::uint32_t a00 = p00 >> 24, a10 = p10 >> 24, a01 = p01 >> 24, a11 = p11 >> 24;
    auto byte = [](std::uint32_t p, int shift) { return (p >> shift) & 0xff; };
    if (a00 == a10 && a00 == a01 && a00 == a11) {
        // One alpha (inside a shape, or a solid picture): the colours mix as they are, down the column
        // then along the row.
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        const __m128i upper =
            _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p10), static_cast<int>(p00)), zero);
        const __m128i lower =
            _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p11), static_cast<int>(p01)), zero);
        const auto down = static_cast<short>(fy), up = static_cast<short>(256 - fy);
        const __m128i column =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(up)),
                                                       _mm_mullo_epi16(lower, _mm_set1_epi16(down))),
                                         half),
                           8);
        const auto right = static_cast<short>(fx), left = static_cast<short>(256 - fx);
        const __m128i mixed = _mm_srli_epi16(
            _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(column, _mm_set1_epi16(left)),
                              _mm_mullo_epi16(_mm_unpackhi_epi64(column, column), _mm_set1_epi16(right))),
                half),
            8);
        return (static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero))) & 0xffffff) |
               a00 << 24;
#else
        std::uint32_t out = a00 << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= ((w00 * byte(p00, shift) + w10 * byte(p10, shift) + w01 * byte(p01, shift) +
                     w11 * byte(p11, shift) + 32768) >>
                    16)
                   << shift;
        return out;
#endif
    }
    const std::uint32_t b00 = w00 * a00, b10 = w10 * a10, b01 = w01 * a01, b11 = w11 * a11;
    const std::uint32_t alpha = b00 + b10 + b01 + b11;  // at most 65536 × 255
    if (alpha == 0) return 0;
    const float unweigh = 1.0f / static_cast<float>(alpha);
    std::uint32_t out = ((alpha + 32768) >> 16) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        // At most 65536 × 255 × 255: within 32 bits.
        const std::uint32_t sum =
            b00 * byte(p00, shift) + b10 * byte(p10, shift) + b01 * byte(p01, shift) + b11 * byte(p11, shift);
        out |= std::min(static_cast<std::uint32_t>(static_cast<float>(sum) * unweigh + 0.5f), 255u) << shift;
    }
    return out;
}
}  // namespace

SdlTurnedCopy::~SdlTurnedCopy() {
    if (texture) SDL_DestroyTexture(texture);
}

bool SdlTurnedCopy::Reserve(SDL_Renderer*, int w, int h) {
    if (capacityWidth >= w && capacityHeight >= h) return true;
    // Large enough from the start for what the round turns (wings, tiles, a ring's segments).
    capacityWidth = std::max({w, capacityWidth, firstSide});
    capacityHeight = std::max({h, capacityHeight, firstSide});
    pixels.resize(static_cast<std::size_t>(capacityWidth) * static_cast<std::size_t>(capacityHeight));
    // A texture as large is made again when SDL next has to copy the pixels.
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    return true;
}

const SdlTintedCopies::Dye& SdlTurnedCopy::DyeFor(std::uint32_t tint) {
    for (const auto& d : dyes)
        if (d.tint() == tint) return d;
    // Each kept dye is painted over in turn.
    auto& slot = dyes[nextDye];
    nextDye = (nextDye + 1) % dyes.size();
    slot = SdlTintedCopies::Dye(tint);
    return slot;
}

bool SdlTurnedCopy::Show(SDL_Renderer* renderer, int width, int height, int x, int y) {
    if (output && output->Blend(pixels.data(), width, height, width, x, y)) return true;
    // Drawing into a texture, or with no processor blending: SDL copies them, from a texture of their own
    // made when first needed.
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    capacityWidth, capacityHeight);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect area{0, 0, width, height};
    if (SDL_UpdateTexture(texture, &area, pixels.data(), width * 4) != 0) return false;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect to{x, y, width, height};
    return SDL_RenderCopy(renderer, texture, &area, &to) == 0;
}

bool SdlTurnedCopy::DrawTinted(SDL_Renderer* renderer, const std::uint32_t* from, int width, int height,
                               int x, int y, std::uint32_t tint) {
    if (!from || width <= 0 || height <= 0) return false;
    if (!Reserve(renderer, width, height)) return false;
    DyeFor(tint).Apply(from, pixels.data(),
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
    const float cx = at.x + centre.x, cy = at.y + centre.y;
    // The turned corners' bounds, in whole pixels of the frame.
    float minX = cx, maxX = cx, minY = cy, maxY = cy;
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1 ? at.x + at.w : at.x) - cx, y = (corner & 2 ? at.y + at.h : at.y) - cy;
        const float tx = cx + x * c - y * s, ty = cy + x * s + y * c;
        minX = std::min(minX, tx), maxX = std::max(maxX, tx);
        minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
    const int left = static_cast<int>(std::floor(minX)), top = static_cast<int>(std::floor(minY));
    const int w = static_cast<int>(std::ceil(maxX)) - left, h = static_cast<int>(std::ceil(maxY)) - top;
    if (w <= 0 || h <= 0) return true;
    if (!Reserve(renderer, w, h)) return false;
    const bool tinted = tint != SdlTintedCopies::white;
    const SdlTintedCopies::Dye* dye = tinted ? &DyeFor(tint) : nullptr;
    auto pixelAt = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return picture[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    };
    // Back through the turn and the scale to the picture, whose pixel centres lie at half pixels; along a row
    // of the frame the picture is walked in a straight line. A mirror is the same walk from the other side.
    const float du = (flipX ? -c : c) * toPictureX, dv = (flipY ? s : -s) * toPictureY;
    const std::int32_t stepU = Fixed(du), stepV = Fixed(dv);
    for (int row = 0; row < h; ++row) {
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        const float dy = static_cast<float>(top + row) + 0.5f - cy;
        const float dx = static_cast<float>(left) + 0.5f - cx;
        float u0 = (centre.x + dx * c + dy * s) * toPictureX - 0.5f,
              v0 = (centre.y - dx * s + dy * c) * toPictureY - 0.5f;
        if (flipX) u0 = static_cast<float>(width - 1) - u0;
        if (flipY) v0 = static_cast<float>(height - 1) - v0;
        // Walked in 65536ths of a picture pixel: no rounding of floating point in the walk.
        std::int32_t u = Fixed(u0), v = Fixed(v0);
        for (int col = 0; col < w; ++col, u += stepU, v += stepV) {
            const int x0 = u >> 16, y0 = v >> 16;  // rounded down, below zero too
            if (x0 < -1 || y0 < -1 || x0 >= width || y0 >= height) {
                out[col] = 0;
                continue;
            }
            std::uint32_t p00, p10, p01, p11;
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
            const auto fx = static_cast<unsigned>(u >> 8) & 0xff, fy = static_cast<unsigned>(v >> 8) & 0xff;
            const std::uint32_t p = Between(p00, p10, p01, p11, fx, fy);
            out[col] = dye ? dye->Pixel(p) : p;
        }
    }
    return Show(renderer, w, h, left, top);
}

}  // namespace engine
