/*
 * Shows and swings a pair of wings according to the item manager's speed rate, checked each frame
 * after the updates.
 */
#include "round/FeatherWings.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "round/ItemDrops.h"

bool FeatherWings::isSlowed() const {
    return itemDrops && itemDrops->currentSpeedRate < 1;
}

void FeatherWings::OnEnable() {
    // A pooled item comes back at the top of the field: its wings start folded in, level.
    phase = 0;
}

void FeatherWings::LateUpdate() {
    if (!wings) return;
    const bool show = isSlowed();
    if (wings->activeSelf() != show) wings->SetActive(show);
    if (!show) return;
    // itemDrops needs no null test here, because isSlowed is false without it. A pause freezes the
    // phase, so the wings hold their angle.
    if (!itemDrops->isPause) phase += engine::Time::deltaTime() * BeatsPerSecond * 6.2831853f;
    if (phase > 6.2831853f) phase -= 6.2831853f;
    const float angle = BeatDegrees * std::sin(phase);
    // Opposite signs mirror the two wings, each swinging up to 14 degrees either way.
    if (leftJoint) leftJoint->SetLocalRotation(engine::Quaternion::Euler(0, 0, -angle));
    if (rightJoint) rightJoint->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
}
