#pragma once
#include <cstdint>

#include "engine/core/RandomStream.h"

namespace engine {

// The one shared random generator of the game (seeded with --seed). Draws are uniform and unbiased,
// and the same seed gives the same sequence on every platform.
class Random {
  public:
    static void Seed(std::uint64_t seed) { stream.Seed(seed); }
    // A whole number from minInclusive to maxInclusive, both ends included.
    static int Range(int minInclusive, int maxInclusive) { return stream.Range(minInclusive, maxInclusive); }
    // A whole number from minInclusive up to, not including, maxExclusive (minInclusive when the range is
    // empty).
    static int RangeExclusive(int minInclusive, int maxExclusive) {
        return stream.RangeExclusive(minInclusive, maxExclusive);
    }
    // A real number from 0 up to 1 (not included), for looks only (never for game rules).
    static float Value01() { return stream.Value01(); }
    static std::uint64_t seed() { return stream.seed(); }
    // Where the generator is now, and back there again (the start of a round played again).
    static std::uint64_t position() { return stream.position(); }
    static void SetPosition(std::uint64_t position) { stream.SetPosition(position); }

  private:
    static inline RandomStream stream;
};

}  // namespace engine
