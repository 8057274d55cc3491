/*
 * Copy and Blend cut the picture to the part that shows, lock the surface if it needs it, and go
 * row by row. Blend passes each row from the widest vector loop built and switched on to narrower
 * ones, and Pixel ends it. All of them must round alike, or seams would show where one takes over
 * from another.
 */
#include "engine/sdl/software/SdlBlender.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/sdl/software/BlendRun.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

std::uint32_t SdlBlender::Pixel(std::uint32_t over, std::uint32_t under) {
    const std::uint32_t a = over >> 24;
    // The two ends are not left to the formula, which loses a little: at alpha 0 a byte of 200
    // under would become 200 × 255 / 256 = 199, and at alpha 255 a byte of 255 over would become
    // 254.
    if (a == 0) return under;
    if (a == 255) return over;
    // Each byte: over × alpha / 256 + under × (255 − alpha) / 256, each part rounded down; the fourth
    // byte takes the picture's alpha at full weight.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t o = (over >> shift) & 0xff, u = (under >> shift) & 0xff;
        const std::uint32_t weight = shift == 24 ? 255 : a;
        // With alpha 128, 200 over 100 gives 100 + 49 = 149, and a fourth byte of 255 under
        // becomes 127 + 126 = 253. The two parts never add up to more than 254, so nothing carries
        // into the next byte.
        out |= (((o * weight) >> 8) + ((u * (255 - a)) >> 8)) << shift;
    }
    return out;
}

namespace {
#if defined(__SSE2__)
struct FourLanes {
    using Vector = __m128i;
    static constexpr int pixels = 4;
    static Vector Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vector*>(p)); }
    static void Store(std::uint32_t* p, Vector v) { _mm_storeu_si128(reinterpret_cast<Vector*>(p), v); }
    static Vector Zero() { return _mm_setzero_si128(); }
    static Vector Each32(int v) { return _mm_set1_epi32(v); }
    static Vector Each16(short v) { return _mm_set1_epi16(v); }
    // The arguments run from the highest word down, so the mask covers words 3 and 7, the alphas
    // of two unpacked pixels.
    static Vector FourthWords() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
    static Vector Alpha(Vector v) { return _mm_srli_epi32(v, 24); }
    // The selector 0xff repeats word 3 of each half over its four words, giving each colour byte
    // its own pixel's alpha.
    static Vector AlphaWords(Vector v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }
    static Vector Equal32(Vector a, Vector b) { return _mm_cmpeq_epi32(a, b); }
    static bool All(Vector mask) { return _mm_movemask_epi8(mask) == 0xffff; }
    static Vector Low(Vector v, Vector zero) { return _mm_unpacklo_epi8(v, zero); }
    static Vector High(Vector v, Vector zero) { return _mm_unpackhi_epi8(v, zero); }
    static Vector Pack(Vector low, Vector high) { return _mm_packus_epi16(low, high); }
    static Vector Mul16(Vector a, Vector b) { return _mm_mullo_epi16(a, b); }
    static Vector Add16(Vector a, Vector b) { return _mm_add_epi16(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm_sub_epi16(a, b); }
    // The shift must be unsigned: a product can reach 255 × 255 = 65025, which a signed 16-bit
    // word would hold as negative.
    static Vector Down8(Vector v) { return _mm_srli_epi16(v, 8); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
    // The first operand is the one inverted, so the order matters.
    static Vector AndNot(Vector a, Vector b) { return _mm_andnot_si128(a, b); }
};
#endif

// Whether the processor can take eight pixels at once.
bool CanTakeEight() {
#if defined(ICEBERRY_BLEND_EIGHT)
    // Asked of the processor at run time, since a build that holds BlendEight may run on one
    // without AVX2.
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool eightAtOnce = CanTakeEight();

// The part of a picture at (x, y) that lies within the clip and the surface; false when none does.
bool Within(const SDL_Surface* surface, const SDL_Rect& clip, int x, int y, int width, int height,
            SDL_Rect& box) {
    // The clip is cut to the surface first, so a clip that is too large cannot let writes outside
    // it. A picture 10 wide at x = −3 gives a box from 0, 7 wide, and the callers skip its first 3
    // columns.
    const SDL_Rect whole{0, 0, surface->w, surface->h}, placed{x, y, width, height};
    SDL_Rect within{};
    return SDL_IntersectRect(&clip, &whole, &within) && SDL_IntersectRect(&placed, &within, &box);
}

std::uint32_t* RowOf(SDL_Surface* surface, int row, int x) {
    // The surface's pitch is in bytes, so the row is found before the cast and `x` added after it,
    // in pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(row) * surface->pitch) +
           x;
}
}  // namespace

bool SdlBlender::EightAtOnce(bool on) {
    const bool was = eightAtOnce;
    eightAtOnce = on && CanTakeEight();
    return was;
}

void SdlBlender::Copy(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* pixels, int width,
                      int height, int pitch, int x, int y) {
    SDL_Rect box{};
    if (!Within(surface, clip, x, y, width, height, box)) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (int row = box.y; row < box.y + box.h; ++row)
        std::memcpy(RowOf(surface, row, box.x),
                    pixels + static_cast<std::ptrdiff_t>(row - y) * pitch + (box.x - x),
                    static_cast<std::size_t>(box.w) * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SdlBlender::Blend(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* pixels, int width,
                       int height, int pitch, int x, int y) {
    SDL_Rect box{};
    if (!Within(surface, clip, x, y, width, height, box)) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    [[maybe_unused]] const bool eight = eightAtOnce;  // read only where the eight-lane blend is built
    for (int row = box.y; row < box.y + box.h; ++row) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(row - y) * pitch + (box.x - x);
        std::uint32_t* to = RowOf(surface, row, box.x);
        int i = 0;
#if defined(ICEBERRY_BLEND_EIGHT)
        // For 23 pixels, with both vector loops in use, this does 16, the next 4 and Pixel the
        // last 3.
        if (eight) i = BlendEight(from, to, box.w);
#endif
#if defined(__SSE2__)
        i += BlendRun<FourLanes>(from + i, to + i, box.w - i);
#endif
        for (; i < box.w; ++i) to[i] = Pixel(from[i], to[i]);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace engine
