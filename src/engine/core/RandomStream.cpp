#include "engine/core/RandomStream.h"

namespace engine {

// PCG32 (XSH RR): small, fast and identical everywhere.
void RandomStream::Seed(std::uint64_t seed) {
    currentSeed = seed;
    state = 0;
    Next();
    state += seed + 0x853c49e6748fea9bULL;
    Next();
}

std::uint32_t RandomStream::Next() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Unbiased draw from 0 to bound - 1 (rejection of the short last bucket).
std::uint32_t RandomStream::Below(std::uint32_t bound) {
    if (bound <= 1) return 0;
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

int RandomStream::Range(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const std::int64_t span = static_cast<std::int64_t>(maxInclusive) - minInclusive + 1;
    // The whole int range has 2^32 values, one more than a 32-bit bound can say: every draw is fair then.
    if (span > static_cast<std::int64_t>(UINT32_MAX)) return static_cast<int>(Next());
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            Below(static_cast<std::uint32_t>(span)));
}

int RandomStream::RangeExclusive(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive + 1) return minInclusive;
    return Range(minInclusive, maxExclusive - 1);
}

float RandomStream::Value01() {
    return static_cast<float>(Next() >> 8) / 16777216.0f;
}

}  // namespace engine
