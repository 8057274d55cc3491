/*
 * Checks the easing curves as plain functions from float to float, first at chosen points with
 * known results and then in pairs along the unit range. Inputs outside 0 to 1 are included because
 * it is the result that gets clamped, not the input.
 */
#include "util/LerpCurves.h"

#include <gtest/gtest.h>

using ferrow::LerpCurves;

namespace {
struct Case {
    const char* name;
    float (*curve)(float);
    float x;
    float expected;
};
}  // namespace

TEST(LerpCurves, ValuesAndClampsOfTheResult) {
    // The ending 01 does not mean that a curve rises: SofterInSofterOut01 and HardInSoftOut01 go
    // from 1 at x = 0 down to 0 at x = 1, and their 10 partners rise. Clamping the result shows at
    // SmoothStep01(1.5), where 2.25 * (3 - 3) is 0; a clamped input would have given 1.
    const Case cases[] = {
        {"SmoothStep01", LerpCurves::SmoothStep01, 0.5f, 0.5f},
        {"SmoothStep01", LerpCurves::SmoothStep01, 1.5f, 0.0f},  // the formula itself gives 0
        {"SmoothStep01", LerpCurves::SmoothStep01, 2.0f, 0.0f},  // -4, clamped
        {"SmoothStep10", LerpCurves::SmoothStep10, 2.0f, 1.0f},  // 5, clamped
        {"Linear01", LerpCurves::Linear01, 2.0f, 1.0f},
        {"Linear01", LerpCurves::Linear01, -0.5f, 0.0f},
        {"SoftInHardOut01", LerpCurves::SoftInHardOut01, -1.0f, 0.0f},
        {"SoftInHardOut01", LerpCurves::SoftInHardOut01, 0.5f, 0.125f},
        {"SoftInHardOut10", LerpCurves::SoftInHardOut10, 0.5f, 0.875f},
        {"SofterInSofterOut01", LerpCurves::SofterInSofterOut01, 0.0f, 1.0f},
        {"SofterInSofterOut01", LerpCurves::SofterInSofterOut01, 0.5f, 0.5f},
        {"SofterInSofterOut01", LerpCurves::SofterInSofterOut01, 1.0f, 0.0f},
        {"SofterInSofterOut10", LerpCurves::SofterInSofterOut10, 0.5f, 0.5f},
        {"SoftestInSoftOut01", LerpCurves::SoftestInSoftOut01, 0.5f, 0.25f},
        {"SoftestInSoftOut10", LerpCurves::SoftestInSoftOut10, 0.5f, 0.75f},
        {"SmootherStep01", LerpCurves::SmootherStep01, 0.5f, 0.5f},
        {"SmootherStep01", LerpCurves::SmootherStep01, 0.25f, 0.103515625f},
        {"SmootherStep10", LerpCurves::SmootherStep10, 1.0f, 0.0f},
        {"HardInSoftOut01", LerpCurves::HardInSoftOut01, 0.0f, 1.0f},
        {"HardInSoftOut01", LerpCurves::HardInSoftOut01, 2.0f, 0.0f},  // -1, clamped
        {"HardInSoftOut10", LerpCurves::HardInSoftOut10, 0.0f, 0.0f},
        {"HardInSoftOut10", LerpCurves::HardInSoftOut10, 0.5f, 0.875f},
    };
    // The name and x are printed on failure, since all rows share this one check.
    for (const Case& c : cases) EXPECT_NEAR(c.curve(c.x), c.expected, 1e-6f) << c.name << "(" << c.x << ")";
}

// The two curves of a pair mirror each other, so a change to one formula needs the matching change
// in the other.
TEST(LerpCurves, EachPairSumsToOneAndStaysInRange) {
    const struct {
        float (*a)(float);
        float (*b)(float);
    } pairs[] = {
        {LerpCurves::SofterInSofterOut01, LerpCurves::SofterInSofterOut10},
        {LerpCurves::SoftestInSoftOut01, LerpCurves::SoftestInSoftOut10},
        {LerpCurves::SmoothStep01, LerpCurves::SmoothStep10},
        {LerpCurves::SmootherStep01, LerpCurves::SmootherStep10},
        {LerpCurves::SoftInHardOut01, LerpCurves::SoftInHardOut10},
        {LerpCurves::HardInSoftOut01, LerpCurves::HardInSoftOut10},
    };
    for (const auto& p : pairs)
        for (float x = 0; x <= 1.0f; x += 0.0625f) {
            // The step of 1/16 is exact in a float, so x lands on both 0 and 1 and the loop checks
            // 17 points.
            float a = p.a(x), b = p.b(x);
            EXPECT_NEAR(a + b, 1.0f, 1e-6f) << x;
            // Only the first curve's range is tested; the second follows from the sum, within its
            // tolerance.
            EXPECT_GE(a, 0.0f);
            EXPECT_LE(a, 1.0f);
        }
}
