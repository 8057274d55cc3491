#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/ColorBlock.h"
#include "round/SkillType.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class Board;

// A skill button while its skill runs. It cannot be bought again then, but it is the skill at work, not
// one out of reach: it keeps its own colours (the greyed look stays for a skill the coins do not cover)
// and shows the whole seconds left beside its ring. It reads the board's time, which stands still while
// the round is paused; without a board it does nothing.
class SkillRunLook : public engine::Behaviour {
  public:
    // Wired in the scene.
    const Board* board = nullptr;
    SkillType skillType = SkillType::Speed;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* secondsText = nullptr;

    bool isRunning() const { return running; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetRunning(bool run);

    engine::ui::ColorBlock resting;
    bool running = false;
    int shownSeconds = -1;
    std::string seconds;  // kept, so a running skill's frames allocate nothing
};
