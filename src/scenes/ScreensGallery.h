#pragma once
#include "engine/core/Behaviour.h"
#include "scenes/RoundBuilder.h"
#include "scenes/ScreensBuilder.h"

// The screens gallery ("--scene screens"), for developers until the round controller drives the screens:
// the title screen over the playfield's backdrop, and keys that open each popup and the HUD (listed at
// the bottom of the view). With the HUD up a plain round runs, so the board's fit between the bars can be
// seen: taps turn the penguin, pause opens the pause popup, a game over the score popup.
// 1 tutorial, 2 pause, 3 score with a new best, 4 score without, 5 options, H the HUD, T back to the
// title, Escape closes the top popup.
class ScreensGallery : public engine::Behaviour {
  public:
    ScreenObjects screens;
    RoundObjects round;
    // The key list; it makes way for the HUD's skill bar.
    engine::GameObject* keyList = nullptr;

    void Start() override;
    void Update() override;

  private:
    void StartRound();
    void ShowScore(int best, int current, bool isNewBest, int coins);
    bool isRoundShown = false;
};
