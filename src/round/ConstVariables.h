#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "round/SkillType.h"
#include "round/StoreLinks.h"

// The game's tuning constants. It sits in the scene like any component but has no state: everyone
// reads the constants directly. Times are seconds of game time.
class ConstVariables : public engine::Behaviour {
  public:
    static constexpr std::string_view SaveDataFileName = "savedata";
    static constexpr std::string_view googlePlayStoreLink =
        "https://" ICEBERRY_PLAY_STORE_HOST "/store/apps/details?id=com.ferrow.iceberry";
    static constexpr std::string_view iOSAppStoreLink =
        "https://" ICEBERRY_APP_STORE_HOST "/app/id" ICEBERRY_IOS_APP_ID;
    static constexpr std::string_view LeaderboardName = "score";

    // Seconds between two rewarded advertisements watched from the title screen.
    static constexpr int RewardWatchADDelayTime = 600;

    static constexpr int MaxDifficultyGrade = 10;
    // Unpaused play between two grade steps.
    static constexpr float IncreaseDifficultyTime = 17.0f;

    // Wait before each tile drop at grades 1 and 2; every two grades above 1 take DropTileDelayWithDifficulty
    // off.
    static constexpr float StartDropTileDelay = 10.0f;
    static constexpr float ShakeTileTime = 3.0f;
    static constexpr float InactiveTileTime = 5.0f;
    static constexpr float DropTileDelayWithDifficulty = 1.0f;

    // Wait between two falling items at grade 1; each grade above 1 takes DropItemDelayWithDifficulty off.
    static constexpr float StartDropItemDelay = 0.2f;
    static constexpr float DropItemDelayWithDifficulty = 0.01f;

    // How long each skill lasts once bought (and so how long until it can be bought again).
    static constexpr float SkillSpeedCooltime = 10.0f;
    static constexpr float SkillFeatherCooltime = 10.0f;
    static constexpr float SkillShieldCooltime = 5.0f;

    // The skill durations in SkillType order, one entry per skill.
    static constexpr std::array<float, static_cast<std::size_t>(SkillType::Max)> SkillCooltimes() {
        return {SkillSpeedCooltime, SkillFeatherCooltime, SkillShieldCooltime};
    }
};
