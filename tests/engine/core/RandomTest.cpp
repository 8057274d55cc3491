/*
 * Checks the bounds, the repeatability and the independence of the random draws. Every test seeds
 * the shared generator itself, so results do not depend on which test ran before. Separate streams
 * are compared with the shared generator by giving both the same seed.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

TEST(Random, RangeIncludesBothEndsAndRangeExclusiveLeavesOutTheTop) {
    Random::Seed(11);
    std::set<int> inclusive, exclusive;
    // With only five and three possible values, 2000 draws are plenty to produce each one, so the
    // sets can be compared for equality and not just for bounds.
    for (int i = 0; i < 2000; ++i) {
        int a = Random::Range(-2, 2);
        ASSERT_GE(a, -2);
        ASSERT_LE(a, 2);
        inclusive.insert(a);
        int b = Random::RangeExclusive(3, 6);
        ASSERT_GE(b, 3);
        ASSERT_LT(b, 6);
        exclusive.insert(b);
    }
    EXPECT_EQ(inclusive, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(exclusive, (std::set<int>{3, 4, 5}));
}

TEST(Random, EmptyAndSingleRangesGiveTheLowerBound) {
    Random::Seed(1);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // With the bounds reversed the first argument comes back, 5, and not the smaller number.
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::RangeExclusive(4, 5), 4);
    EXPECT_EQ(Random::RangeExclusive(4, 4), 4);
}

TEST(Random, TheWholeIntRangeIsDrawnNotStuckAtTheBottom) {
    Random::Seed(5);
    std::set<int> seen;
    // This range holds 2^32 values, a count that wraps to 0 in 32 bits, so the width has to be
    // computed in a wider type.
    for (int i = 0; i < 64; ++i) seen.insert(Random::Range(INT_MIN, INT_MAX));
    // Leaves room for up to three repeats among the 64 draws.
    EXPECT_GT(seen.size(), 60u);
    bool positive = false;
    for (int v : seen) positive |= v > 0;
    EXPECT_TRUE(positive);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 32; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    const std::vector<int> first = draw(99);
    EXPECT_EQ(draw(99), first);
    EXPECT_NE(draw(100), first);
    // The last draw above seeded with 100, and that is the seed reported.
    EXPECT_EQ(Random::seed(), 100u);
}

// A stream of its own (a bot's) draws the same numbers as the shared generator for the same seed, and
// drawing from it leaves the game's sequence exactly as it was.
TEST(Random, AStreamOfItsOwnLeavesTheSharedSequenceAlone) {
    // Reseeds on every call, so the two runs differ only in whether the other stream is drawn from
    // between the shared draws.
    auto shared = [](bool interleave) {
        Random::Seed(21);
        engine::RandomStream other(21);
        std::vector<int> out;
        for (int i = 0; i < 16; ++i) {
            if (interleave) (void)other.Range(0, 1000);
            out.push_back(Random::Range(0, 1000));
        }
        return out;
    };
    EXPECT_EQ(shared(true), shared(false));
    engine::RandomStream a(21);
    Random::Seed(21);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.Range(0, 1000), Random::Range(0, 1000));
}
