#pragma once
#include <vector>

#include "control/OneShotSFXPlayer.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine
class InGame;
class InGameScorePopupUI;
class TitleUI;
class Tiles;

// The sounds that answer the player beyond the round's five events: a button's click as it is pressed,
// the ice's warning when a tile starts to shake, the grade's rise, the rewarded advertisement's coins and
// a new best score as its medal arrives. One-shots on one source, which follows the sound option as the
// music and the round's effects do.
class FeedbackSFXPlayer : public OneShotSFXPlayer {
  public:
    FeedbackSFXPlayer() : OneShotSFXPlayer("FeedbackSFXPlayer.Volume", "FeedbackSFXPlayer.Play") {}

    // Wired in the scene.
    InGame* inGame = nullptr;
    Tiles* tiles = nullptr;
    TitleUI* titleUI = nullptr;
    InGameScorePopupUI* scorePopupUI = nullptr;
    std::vector<engine::ui::Button*> clickButtons;  // the screens' buttons (not the playfield's)
    const engine::AudioClip* clickSFX = nullptr;
    const engine::AudioClip* tileWarningSFX = nullptr;
    const engine::AudioClip* gradeUpSFX = nullptr;
    const engine::AudioClip* rewardSFX = nullptr;
    const engine::AudioClip* newBestSFX = nullptr;

  protected:
    void Awake() override;
};
