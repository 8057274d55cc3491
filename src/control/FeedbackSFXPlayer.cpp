#include "control/FeedbackSFXPlayer.h"

#include "control/InGame.h"
#include "engine/ui/Button.h"
#include "round/Tiles.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/TitleUI.h"

void FeedbackSFXPlayer::Awake() {
    OneShotSFXPlayer::Awake();
    // A button answers as the finger goes down, when it can be used.
    for (engine::ui::Button* b : clickButtons)
        if (b) b->onPress.Add(this, [this] { Play(clickSFX, nullptr); });  // traced as the click
    if (tiles) tiles->StartDropTileEvt.Add(this, [this](int) { Play(tileWarningSFX, "tile_warning"); });
    if (inGame) inGame->ChangeDifficultyEvt.Add(this, [this](int) { Play(gradeUpSFX, "grade_up"); });
    if (titleUI) titleUI->getRewardEvt.Add(this, [this] { Play(rewardSFX, "reward"); });
    if (scorePopupUI) scorePopupUI->newBestShownEvt.Add(this, [this] { Play(newBestSFX, "new_best"); });
}
