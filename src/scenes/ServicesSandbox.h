#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Text;
}

// The services sandbox ("--scene services"), for developers until the title screen and the round
// controller use the services: it starts the advertising facade and the sign-in as the game's start-up
// and title screen do, and its keys drive them. R rewarded advertisement, I interstitial, B banner at
// the bottom (T at the top, H hides it), L leaderboard, P report a score, S share a text. What came of
// the last key is logged and shown under the key list.
class ServicesSandbox : public engine::Behaviour {
  public:
    engine::ui::Text* statusText = nullptr;

    void Start() override;
    void Update() override;

  private:
    bool ShowRewardedWithEvents();
    void Say(const std::string& line);
    int reportedScores = 0;
};
