#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }
Scene* Component::scene() const { return owner ? owner->scene() : nullptr; }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    UpdateLive();
}

bool Component::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy(); }

void Component::RunAwake() {
    if (isAwake) return;
    isAwake = true;
    Awake();
}

void Component::UpdateLive() {
    bool live = isAwake && isEnabled && owner && owner->activeInHierarchy() && !owner->isDestroyed();
    if (live == isLive) return;
    isLive = live;
    if (live)
        OnEnable();
    else
        OnDisable();
}

}  // namespace engine
