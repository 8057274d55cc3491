#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ItemDrops;

// Little feathered wings on a falling item while the Feather skill slows the fall, so the player sees
// why everything drifts down gently (the skill has no picture on the penguin). They come and go with the
// slowdown itself, beat slowly, and hold still while the round is paused. Drawing only: the item's fall
// is the item manager's.
class FeatherWings : public engine::Behaviour {
  public:
    static constexpr float BeatsPerSecond = 1.6f;
    static constexpr float BeatDegrees = 14;

    // Wired by the item's template.
    const ItemDrops* itemDrops = nullptr;
    engine::GameObject* wings = nullptr;  // the pair, hidden while the items fall at full speed
    engine::Transform* leftJoint = nullptr;
    engine::Transform* rightJoint = nullptr;

    // Whether the items fall slower than normal, which only Feather does.
    bool isSlowed() const;

    void LateUpdate() override;

  protected:
    void OnEnable() override;

  private:
    float phase = 0;
};
