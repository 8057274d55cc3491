#pragma once
#include <cstdint>

namespace engine {

// One stream of random numbers (PCG32): the game's shared generator is one, and a helper that must not
// disturb the game's draws (a bot deciding what to do) keeps its own. The same seed gives the same
// sequence on every platform, and every draw is uniform and unbiased.
class RandomStream {
  public:
    RandomStream() = default;
    explicit RandomStream(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // A whole number from minInclusive to maxInclusive, both ends included.
    int Range(int minInclusive, int maxInclusive);
    // A whole number from minInclusive up to, not including, maxExclusive (minInclusive when the range is
    // empty).
    int RangeExclusive(int minInclusive, int maxExclusive);
    // A real number from 0 up to 1 (not included).
    float Value01();
    // True with the given chance (0 to 1).
    bool Chance(float probability) { return Value01() < probability; }
    std::uint64_t seed() const { return currentSeed; }
    // Where the stream is now: a stream set to it draws from here on what this one draws, so a round
    // that began with it can be played again.
    std::uint64_t position() const { return state; }
    void SetPosition(std::uint64_t position) { state = position; }

  private:
    std::uint32_t Next();
    std::uint32_t Below(std::uint32_t bound);

    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t currentSeed = 0;
};

}  // namespace engine
