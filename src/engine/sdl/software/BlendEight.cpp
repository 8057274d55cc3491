// Built with AVX2 where the build can (x86-64): only this file, and the game calls it only on a processor
// that has it. It includes nothing that other files use inline, so none of them is built with AVX2.
#include "engine/sdl/software/BlendRun.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace engine {
namespace {
struct EightLanes {
    using Vector = __m256i;
    static constexpr int pixels = 8;
    static Vector Load(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const Vector*>(p));
    }
    static void Store(std::uint32_t* p, Vector v) { _mm256_storeu_si256(reinterpret_cast<Vector*>(p), v); }
    static Vector Zero() { return _mm256_setzero_si256(); }
    static Vector Each32(int v) { return _mm256_set1_epi32(v); }
    static Vector Each16(short v) { return _mm256_set1_epi16(v); }
    static Vector FourthWords() {
        return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    }
    static Vector Alpha(Vector v) { return _mm256_srli_epi32(v, 24); }
    static Vector AlphaWords(Vector v) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff);
    }
    static Vector Equal32(Vector a, Vector b) { return _mm256_cmpeq_epi32(a, b); }
    static bool All(Vector mask) { return _mm256_movemask_epi8(mask) == -1; }
    static Vector Low(Vector v, Vector zero) { return _mm256_unpacklo_epi8(v, zero); }
    static Vector High(Vector v, Vector zero) { return _mm256_unpackhi_epi8(v, zero); }
    static Vector Pack(Vector low, Vector high) { return _mm256_packus_epi16(low, high); }
    static Vector Mul16(Vector a, Vector b) { return _mm256_mullo_epi16(a, b); }
    static Vector Add16(Vector a, Vector b) { return _mm256_add_epi16(a, b); }
    static Vector Sub16(Vector a, Vector b) { return _mm256_sub_epi16(a, b); }
    static Vector Down8(Vector v) { return _mm256_srli_epi16(v, 8); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector AndNot(Vector a, Vector b) { return _mm256_andnot_si256(a, b); }
};
}  // namespace

int BlendEight(const std::uint32_t* from, std::uint32_t* to, int count) {
    return BlendRun<EightLanes>(from, to, count);
}

}  // namespace engine
#endif
