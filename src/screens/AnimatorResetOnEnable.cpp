/*
 * Looks up the animator and the button on its own object, and rebinds the animator on enabling if
 * both are there and active and the button is interactable.
 */
#include "screens/AnimatorResetOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

namespace ferrow {

void AnimatorResetOnEnable::Awake() {
    animator = GetComponent<engine::ui::Animator>();
    button = GetComponent<engine::ui::Button>();
}

void AnimatorResetOnEnable::OnEnable() {
    // Covers an animator that was not found in Awake.
    if (!animator) {
        animator = GetComponent<engine::ui::Animator>();
        if (!animator) return;
    }
    if (!button || !gameObject()->activeInHierarchy()) return;
    if (animator->isActiveAndEnabled() && button->interactable()) animator->Rebind();
}

}  // namespace ferrow
