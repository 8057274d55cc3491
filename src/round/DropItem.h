#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace ferrow {
class ObjectPool;
}

// A falling item. It notices its own contacts — the penguin, the dodge line, the remover below the
// field — and reports them through the callbacks its creator gave it. The kind of an item is its class.
class DropItem : public engine::Behaviour {
  public:
    using ActionCallback = std::function<void(DropItem* target, engine::Vector3 worldPosition)>;
    using DestroyCallback = std::function<void(DropItem* target, bool isPenguinHit)>;

    ferrow::ObjectPool* myPool = nullptr;
    float currentSpeed = 0;
    ActionCallback penguinHitCallback;
    ActionCallback dodgeCallback;
    DestroyCallback destroyCallback;

    virtual void Init(ferrow::ObjectPool* targetPool, DestroyCallback destroy, ActionCallback hit,
                      ActionCallback dodge);
    virtual void ExecuteItemAction() {}
    virtual void DestroyItem();

    void OnTriggerEnter(engine::Collider* other) override;

  private:
    friend class ItemDrops;
    DestroyCallback creatorDestroyCallback;  // the creator's handler inside the manager's wrapper
};
