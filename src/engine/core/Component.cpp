/*
 * Combines being awake, enabled and active in the hierarchy into paired OnEnable and OnDisable
 * calls. RunAwake only wakes the component; UpdateLive must follow before OnEnable can run.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Component::transform() const {
    return owner ? owner->transform() : nullptr;
}
Scene* Component::scene() const {
    return owner ? owner->scene() : nullptr;
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    UpdateLive();
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && owner && owner->activeInHierarchy();
}

void Component::RunAwake() {
    if (isAwake || !owner || owner->isDestroyed()) return;  // destroyed before it woke: no hooks at all
    Scene::HookScope hooks(*owner->scene());
    isAwake = true;
    Awake();
}

void Component::UpdateLive() {
    bool live = isAwake && isEnabled && owner && owner->activeInHierarchy() && !owner->isDestroyed();
    if (live == isLive) return;
    Scene::HookScope hooks(*owner->scene());
    // Set before the hooks run, so a hook that calls SetEnabled is compared with the new state and
    // the nested call does not repeat this transition.
    isLive = live;
    if (live) {
        JoinSystems();
        OnEnable();
    } else {
        OnDisable();
        if (!isLive) LeaveSystems();  // unless OnDisable switched it on again
    }
}

}  // namespace engine
