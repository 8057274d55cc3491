#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

// Plays an effect's frames once over its duration each time the object is shown (the explosion, the
// pick-up sparkle), growing a little and fading at the end; it holds still while the round is paused.
class EffectAnimation : public engine::Behaviour {
  public:
    engine::SpriteRenderer* target = nullptr;
    std::vector<const engine::Sprite*> frames;
    float duration = 2;
    const bool* pauseFlag = nullptr;  // the round's pause; null: never paused

    void Update() override;

  protected:
    void OnEnable() override;

  private:
    void Show();
    float elapsed = 0;
};
