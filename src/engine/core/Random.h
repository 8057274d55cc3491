#pragma once
#include <cstdint>

namespace engine {

// The one shared random generator of the game (seeded with --seed). Draws are uniform and unbiased,
// and the same seed gives the same sequence on every platform.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // A whole number from minInclusive to maxInclusive, both ends included.
    static int Range(int minInclusive, int maxInclusive);
    // A whole number from minInclusive up to, not including, maxExclusive (minInclusive when the range is empty).
    static int RangeExclusive(int minInclusive, int maxExclusive);
    // A real number from 0 up to 1 (not included), for looks only (never for game rules).
    static float Value01();
    static std::uint64_t seed() { return currentSeed; }

private:
    static std::uint32_t Next();
    static std::uint32_t Below(std::uint32_t bound);
    static inline std::uint64_t state = 0x853c49e6748fea9bULL;
    static inline std::uint64_t currentSeed = 0;
};

}  // namespace engine
