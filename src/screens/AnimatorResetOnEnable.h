#pragma once
#include "engine/core/Behaviour.h"

namespace engine::ui {
class Animator;
class Button;
}  // namespace engine::ui

namespace ferrow {

// Puts a button's animation back to its start each time the button is shown again, so a press or pulse
// that was cut off when its screen closed does not go on where it stopped. A button that is not
// interactable keeps its animation where it is.
class AnimatorResetOnEnable : public engine::Behaviour {
  public:
    engine::ui::Animator* animator = nullptr;
    engine::ui::Button* button = nullptr;

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace ferrow
