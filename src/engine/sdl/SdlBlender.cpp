/*
 * Copies or alpha-blends a rectangle of 32-bit pixels, alpha in the top byte, onto an SDL surface.
 * Copy and Blend first clip the rectangle, then lock the surface if it needs it, and work row by
 * row on what remains. In Blend a shared index passes each row from the widest loop the build and
 * processor allow to the narrower ones, and Pixel finishes the leftovers. The loops give the same
 * result for the same pixel, so a change to the arithmetic of one belongs in the others too.
 */
#include "engine/sdl/SdlBlender.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ICEBERRY_BLEND_EIGHT 1
#endif

namespace engine {

std::uint32_t SdlBlender::Pixel(std::uint32_t over, std::uint32_t under) {
    const std::uint32_t a = over >> 24;
    // These two returns are more than a shortcut: through the formula a clear pixel would turn a
    // 100 beneath it into 99, and a solid 200 would come out as 199.
    if (a == 0) return under;
    if (a == 255) return over;
    // Each byte: over × alpha / 256 + under × (255 − alpha) / 256, each part rounded down; the fourth
    // byte takes the picture's alpha at full weight.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t o = (over >> shift) & 0xff, u = (under >> shift) & 0xff;
        // The fourth byte is itself the alpha, so weighting it by the alpha would count it twice:
        // 128 over 0 gives 127 this way and would give 64 otherwise.
        const std::uint32_t weight = shift == 24 ? 255 : a;
        // With alpha 128, a colour byte of 200 over 100 gives 100 + 49 = 149. The two parts add up
        // to at most 254, so no byte carries into its neighbour.
        out |= (((o * weight) >> 8) + ((u * (255 - a)) >> 8)) << shift;
    }
    return out;
}

namespace {
#if defined(ICEBERRY_BLEND_EIGHT)
// Eight pixels at a time, as the four below, where the processor has AVX2; the count of pixels done (a
// multiple of eight), the rest left to the four at a time.
__attribute__((target("avx2"))) int BlendEight(const std::uint32_t* from, std::uint32_t* to, int count) {
    const __m256i zero = _mm256_setzero_si256(), solid = _mm256_set1_epi32(255);
    // Selects the alpha word of each unpacked pixel: the arguments run from the highest word down,
    // so words 3, 7, 11 and 15 are set.
    const __m256i fourth = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i over = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i alpha = _mm256_srli_epi32(over, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero), whole = _mm256_cmpeq_epi32(alpha, solid);
        // All 32 mask bits set means all eight pixels are clear, so the destination is neither
        // read nor written.
        if (_mm256_movemask_epi8(clear) == -1) continue;
        auto* into = reinterpret_cast<__m256i*>(to + i);
        if (_mm256_movemask_epi8(whole) == -1) {
            _mm256_storeu_si256(into, over);
            continue;
        }
        const __m256i under = _mm256_loadu_si256(into);
        // Unpacked and packed again within each half: the pixels come back in their order.
        const __m256i oLow = _mm256_unpacklo_epi8(over, zero), oHigh = _mm256_unpackhi_epi8(over, zero);
        const __m256i uLow = _mm256_unpacklo_epi8(under, zero), uHigh = _mm256_unpackhi_epi8(under, zero);
        // Spreads each pixel's fourth word, its alpha, over all four of its words. A product of
        // two bytes reaches at most 65025, which fits 16 unsigned bits, so keeping the low half of
        // each multiplication loses nothing.
        const __m256i aLow = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(oLow, 0xff), 0xff);
        const __m256i aHigh = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(oHigh, 0xff), 0xff);
        const __m256i wLow =
            _mm256_or_si256(_mm256_andnot_si256(fourth, aLow), _mm256_and_si256(fourth, full));
        const __m256i wHigh =
            _mm256_or_si256(_mm256_andnot_si256(fourth, aHigh), _mm256_and_si256(fourth, full));
        const __m256i low =
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(oLow, wLow), 8),
                             _mm256_srli_epi16(_mm256_mullo_epi16(uLow, _mm256_sub_epi16(full, aLow)), 8));
        const __m256i high =
            _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(oHigh, wHigh), 8),
                             _mm256_srli_epi16(_mm256_mullo_epi16(uHigh, _mm256_sub_epi16(full, aHigh)), 8));
        const __m256i blended = _mm256_packus_epi16(low, high);
        // The formula ran on all eight pixels, mixed or not; the masks now put back the exact
        // values for the clear and the solid ones, as the early returns in Pixel do.
        const __m256i out =
            _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, whole), blended),
                            _mm256_or_si256(_mm256_and_si256(clear, under), _mm256_and_si256(whole, over)));
        _mm256_storeu_si256(into, out);
    }
    return i;
}

// Guards BlendEight, which is built with AVX2 instructions whatever the rest of the file targets
// and must not run on a processor without them.
bool eightAtOnce = __builtin_cpu_supports("avx2");
#else
bool eightAtOnce = false;
#endif

// The part of a picture at (x, y) that lies within the clip and the surface; false when none does.
bool Within(const SDL_Surface* surface, const SDL_Rect& clip, int x, int y, int width, int height,
            SDL_Rect& box) {
    const SDL_Rect whole{0, 0, surface->w, surface->h}, placed{x, y, width, height};
    SDL_Rect within{};
    // SDL_IntersectRect is false for an empty result, so a picture of no width or height, or one
    // wholly outside, ends here.
    return SDL_IntersectRect(&clip, &whole, &within) && SDL_IntersectRect(&placed, &within, &box);
}

std::uint32_t* RowOf(SDL_Surface* surface, int row, int x) {
    // The surface's pitch counts bytes, so the row is found on a byte pointer and x is added only
    // once the pointer steps by pixels. The pictures' own pitch counts pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(row) * surface->pitch) +
           x;
}
}  // namespace

// Returns the earlier setting so that a caller can put it back. Asking for true has no effect
// where AVX2 is missing.
bool SdlBlender::EightAtOnce(bool on) {
    const bool was = eightAtOnce;
#if defined(ICEBERRY_BLEND_EIGHT)
    eightAtOnce = on && __builtin_cpu_supports("avx2");
#else
    (void)on;
#endif
    return was;
}

void SdlBlender::Copy(SDL_Surface* surface, const SDL_Rect& clip, const std::uint32_t* pixels, int width,
                      int height, int pitch, int x, int y) {
    SDL_Rect box{};
    if (!Within(surface, clip, x, y, width, height, box)) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // The source starts as far in as the clipping cut off: a picture placed at x = -3 with box.x =
    // 0 is read from its fourth pixel. Rows go through memcpy, so the picture must not overlap the
    // surface's pixels.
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
    // Read once, so that one call uses the same path for all its rows.
    const bool eight = eightAtOnce;
    for (int row = box.y; row < box.y + box.h; ++row) {
        const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(row - y) * pitch + (box.x - x);
        std::uint32_t* to = RowOf(surface, row, box.x);
        // Counts the pixels of the row already done, across all the loops: with AVX2 and a width
        // of 15, eight are done first, then four, then three by Pixel.
        int i = 0;
#if defined(ICEBERRY_BLEND_EIGHT)
        if (eight) i = BlendEight(from, to, box.w);
#endif
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), solid = _mm_set1_epi32(255);
        // The fourth byte of each pixel weighs the picture's alpha at 255, the others at the alpha.
        const __m128i fourth = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), full = _mm_set1_epi16(255);
        for (; i + 4 <= box.w; i += 4) {
            const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i alpha = _mm_srli_epi32(over, 24);
            const __m128i clear = _mm_cmpeq_epi32(alpha, zero), whole = _mm_cmpeq_epi32(alpha, solid);
            const int clearMask = _mm_movemask_epi8(clear);
            if (clearMask == 0xffff) continue;  // clear: what is under stays
            auto* into = reinterpret_cast<__m128i*>(to + i);
            if (_mm_movemask_epi8(whole) == 0xffff) {  // solid: copied as it is
                _mm_storeu_si128(into, over);
                continue;
            }
            const __m128i under = _mm_loadu_si128(into);
            const __m128i oLow = _mm_unpacklo_epi8(over, zero), oHigh = _mm_unpackhi_epi8(over, zero);
            const __m128i uLow = _mm_unpacklo_epi8(under, zero), uHigh = _mm_unpackhi_epi8(under, zero);
            const __m128i aLow = _mm_shufflehi_epi16(_mm_shufflelo_epi16(oLow, 0xff), 0xff);
            const __m128i aHigh = _mm_shufflehi_epi16(_mm_shufflelo_epi16(oHigh, 0xff), 0xff);
            const __m128i wLow = _mm_or_si128(_mm_andnot_si128(fourth, aLow), _mm_and_si128(fourth, full));
            const __m128i wHigh = _mm_or_si128(_mm_andnot_si128(fourth, aHigh), _mm_and_si128(fourth, full));
            const __m128i low =
                _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(oLow, wLow), 8),
                              _mm_srli_epi16(_mm_mullo_epi16(uLow, _mm_sub_epi16(full, aLow)), 8));
            const __m128i high =
                _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(oHigh, wHigh), 8),
                              _mm_srli_epi16(_mm_mullo_epi16(uHigh, _mm_sub_epi16(full, aHigh)), 8));
            const __m128i blended = _mm_packus_epi16(low, high);
            // A clear pixel leaves what is under it, a solid one is copied, as SDL does.
            const __m128i out =
                _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, whole), blended),
                             _mm_or_si128(_mm_and_si128(clear, under), _mm_and_si128(whole, over)));
            _mm_storeu_si128(into, out);
        }
#endif
        for (; i < box.w; ++i) to[i] = Pixel(from[i], to[i]);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace engine
