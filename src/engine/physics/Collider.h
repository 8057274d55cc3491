#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace engine {

// A shape that reports trigger contacts: each pair of live colliders that begins to overlap is reported
// once to the behaviours of both objects (OnTriggerEnter), then stays quiet until it has separated.
class Collider : public Component {
  public:
    bool isTrigger = true;
    // Colliders that share a non-zero group never report contacts with each other (falling items).
    int group = 0;

    // The world-space box the collider covers now (the xy plane; z is kept from the object).
    virtual Bounds worldBounds() const = 0;

    // Counts the times it was switched on: contacts found in one life are not delivered in the next.
    unsigned life() const { return lifeCount; }

  protected:
    void Awake() override;
    void JoinSystems() final;
    void LeaveSystems() final;

  private:
    unsigned lifeCount = 0;
};

}  // namespace engine
