/*
 * Checks the tuning constants against literal values and against the formulas that use them, so a
 * changed number fails here by name. The tests need no scene or fixture: they read static members,
 * redo the delay arithmetic for a table of grades, and index the skill table and board definitions
 * through their enums.
 */
#include "round/ConstVariables.h"

#include <gtest/gtest.h>

#include <string>

#include "round/BoardDefinitions.h"

using C = ConstVariables;

TEST(ConstVariables, StoreLinksAreSecureStorePagesOfTheGame) {
    EXPECT_EQ(std::string(C::googlePlayStoreLink), std::string("https://") + ICEBERRY_PLAY_STORE_HOST +
                                                       "/store/apps/details?id=com.ferrow.iceberry");
    EXPECT_EQ(std::string(C::iOSAppStoreLink),
              std::string("https://") + ICEBERRY_APP_STORE_HOST + "/app/id" + ICEBERRY_IOS_APP_ID);
    EXPECT_EQ(C::SaveDataFileName, "savedata");
    EXPECT_EQ(C::LeaderboardName, "score");
}

// The waits the board and the title screen derive from the constants, grade by grade.
TEST(ConstVariables, DerivedWaitsByGrade) {
    struct Case {
        int grade;
        float tileDelay;
        float itemDelay;
    };
    const Case cases[] = {{1, 10, 0.2f}, {2, 10, 0.19f}, {3, 9, 0.18f}, {4, 9, 0.17f},
                          {5, 8, 0.16f}, {9, 6, 0.12f},  {10, 6, 0.11f}};
    for (const Case& c : cases) {
        // The division is between integers, so the tile delay drops once every two grades: grades
        // 9 and 10 both give 4 steps and 10 - 4 = 6. The item delay drops at every grade: grade 10
        // gives 0.2 - 0.01 * 9 = 0.11.
        float tile =
            C::StartDropTileDelay - static_cast<float>((c.grade - 1) / 2) * C::DropTileDelayWithDifficulty;
        float item = C::StartDropItemDelay - C::DropItemDelayWithDifficulty * static_cast<float>(c.grade - 1);
        EXPECT_FLOAT_EQ(tile, c.tileDelay) << "grade " << c.grade;
        EXPECT_NEAR(item, c.itemDelay, 1e-6f) << "grade " << c.grade;
    }
    EXPECT_EQ(C::MaxDifficultyGrade, 10);
    EXPECT_EQ(C::RewardWatchADDelayTime, 600);
    EXPECT_FLOAT_EQ(C::IncreaseDifficultyTime, 17.0f);
    EXPECT_FLOAT_EQ(C::ShakeTileTime, 3.0f);
    EXPECT_FLOAT_EQ(C::InactiveTileTime, 5.0f);
}

TEST(ConstVariables, SkillDurationsInSkillOrder) {
    constexpr auto table = C::SkillCooltimes();
    // Checked while compiling: a skill added before Max without a duration of its own stops the
    // build.
    static_assert(table.size() == static_cast<size_t>(SkillType::Max));
    EXPECT_FLOAT_EQ(table[static_cast<size_t>(SkillType::Speed)], 10.0f);
    EXPECT_FLOAT_EQ(table[static_cast<size_t>(SkillType::Feather)], 10.0f);
    EXPECT_FLOAT_EQ(table[static_cast<size_t>(SkillType::Shield)], 5.0f);
}

TEST(ConstVariables, BoardLayout) {
    EXPECT_EQ(BoardDefinitions::DropLineCount, 8);
    EXPECT_EQ(BoardDefinitions::TileCount, 4);
    EXPECT_EQ(BoardDefinitions::DropLineCount % BoardDefinitions::TileCount, 0);  // whole lanes per tile
    EXPECT_EQ(static_cast<int>(BoardDefinitions::ItemType::Fish), 3);
}
