/*
 * Checks the text SkillTypeName gives for skill values inside and outside the named range.
 */
#include "round/SkillType.h"

#include <gtest/gtest.h>

TEST(SkillType, NameOfEachValueOrItsNumber) {
    struct Case {
        int value;
        const char* name;
    };
    // 7 and -1 fall past either end, so the number comes back, sign kept.
    const Case cases[] = {{0, "Speed"}, {1, "Feather"}, {2, "Shield"}, {3, "Max"}, {7, "7"}, {-1, "-1"}};
    for (const Case& c : cases) EXPECT_EQ(SkillTypeName(static_cast<SkillType>(c.value)), c.name);
}
