/*
 * Tests the collection helpers: stack-like access to the end of a vector, random choice and
 * shuffling on several container types, and sorting of raycast hits by distance. The random tests
 * seed the shared generator first, so their counts are the same on each run, and they accept a
 * range instead of an exact number.
 */
#include "util/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using ferrow::Extensions;
using ferrow::RaycastHit;

TEST(Extensions, StackOperationsOnOneElementAndOnEmpty) {
    std::vector<std::string> list{"only"};
    EXPECT_EQ(Extensions::Peek(list), "only");
    EXPECT_EQ(list.size(), 1u);
    // Push returns the list it was given, not a copy, so calls can be chained.
    EXPECT_EQ(&Extensions::Push(list, "top"), &list);
    EXPECT_EQ(Extensions::Pop(list), "top");
    EXPECT_EQ(Extensions::Pop(list), "only");
    EXPECT_TRUE(list.empty());
    EXPECT_THROW(Extensions::Peek(list), std::out_of_range);
    EXPECT_THROW(Extensions::Pop(list), std::out_of_range);
    std::vector<int> none;
    EXPECT_THROW(Extensions::GetRandom(none), std::out_of_range);
}

TEST(Extensions, ShuffleOfTwoSwapsAboutHalfTheTimeAndSmallCollectionsDrawNothing) {
    engine::Random::Seed(42);
    int swapped = 0;
    constexpr int Runs = 4000;
    for (int i = 0; i < Runs; ++i) {
        std::array<int, 2> pair{1, 2};
        Extensions::Shuffle(pair);
        if (pair[0] == 2) ++swapped;
    }
    // Of 4000 runs about 2000 should swap, and 200 either way is allowed. A shuffle that always or
    // never swapped would give 4000 or 0.
    EXPECT_NEAR(swapped, Runs / 2, Runs / 20);

    // Zero or one element: nothing drawn, so the generator's sequence is untouched.
    engine::Random::Seed(7);
    int expected = engine::Random::Range(0, 1000000);
    // Seeding with 7 again restarts the same sequence, so the next draw equals expected only if
    // the two shuffles in between took nothing from it.
    engine::Random::Seed(7);
    std::vector<int> empty;
    int one[] = {5};
    Extensions::Shuffle(empty);
    Extensions::Shuffle(one);
    EXPECT_EQ(one[0], 5);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST(Extensions, ShuffleKeepsEveryElementAndReachesEveryOrder) {
    engine::Random::Seed(1);
    std::vector<std::vector<int>> seen;
    // Three elements have 6 orders, so 600 runs give each about 100 chances to turn up.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v{1, 2, 3};
        EXPECT_EQ(&Extensions::Shuffle(v), &v);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy shows that no element was lost or doubled, whatever order the shuffle
        // left.
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Extensions, GetRandomDrawsEveryIndexAndOneElementAlways) {
    engine::Random::Seed(3);
    std::vector<int> one{9};
    std::array<int, 3> three{0, 1, 2};
    int hits[3] = {};
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Extensions::GetRandom(one), 9);
        // The array holds its own indices, so the value drawn is also the counter to raise. Each
        // should come up about 100 times in 300 draws.
        ++hits[Extensions::GetRandom(three)];
    }
    for (int h : hits) EXPECT_GT(h, 50);
}

TEST(Extensions, SortOrdersByDistanceToTheHitObjectNotTheHitPoint) {
    engine::Scene scene;
    auto at = [&](const char* name, engine::Vector3 p) {
        auto* t = scene.CreateObject(name)->transform();
        t->SetPosition(p);
        return t;
    };
    engine::Transform* far = at("far", {10, 0});
    engine::Transform* near = at("near", {2, 0});
    engine::Transform* mid = at("mid", {0, 5});
    engine::Transform* alsoMid = at("alsoMid", {0, -5});
    // The hit points say the opposite of the objects' positions.
    const std::vector<RaycastHit> hits{{far, {1, 0}}, {mid, {0, 1}}, {near, {9, 0}}, {alsoMid, {0, -1}}};
    std::vector<RaycastHit> sorted = Extensions::Sort(hits, {0, 0});
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].transform, near);
    // Both are at distance 5, and the sort promises no order between equals.
    EXPECT_TRUE((sorted[1].transform == mid && sorted[2].transform == alsoMid) ||
                (sorted[1].transform == alsoMid && sorted[2].transform == mid));
    EXPECT_EQ(sorted[3].transform, far);
    EXPECT_EQ(hits[0].transform, far);  // the given list is unchanged
    // A hit without a transform has no position to measure, so the sort throws.
    EXPECT_THROW(Extensions::Sort({{nullptr, {}}}, {}), std::invalid_argument);
}
