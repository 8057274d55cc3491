/*
 * Keeps the pointer, selection and interactable flags of a control and shows the resulting state
 * as a tint on its target graphic. Each pointer callback or setter changes its flag first and then
 * calls ApplyState, which derives the state afresh, so no state is stored that could go stale.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::Awake() {
    // A target set before Awake is kept.
    if (!target) target = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // The event system forgets a disabled handler without sending it an exit or up, so the flags
    // are cleared here.
    isPointerInside = isPointerDown = false;
    PointerHandler::OnDisable();
    ApplyState();
}

void Selectable::SetInteractable(bool value) {
    if (value == isInteractable) return;
    isInteractable = value;
    // The press is dropped but the hover is kept, so making it interactable again under the
    // pointer shows Highlighted, not Pressed.
    if (!value) isPointerDown = false;
    ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    if (g == target) return;
    // The old graphic would otherwise keep the last state's tint.
    if (target) target->SetStateTint(Color::white());
    target = g;
    ApplyState();
}

void Selectable::SetTransition(Transition t) {
    transitionKind = t;
    // ApplyState does nothing for None, so the tint is reset here.
    if (target && t == Transition::None) target->SetStateTint(Color::white());
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colorBlock = c;
    ApplyState();
}

void Selectable::Select() {
    isSelected = true;
    ApplyState();
}

void Selectable::Deselect() {
    isSelected = false;
    ApplyState();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The first match wins. A press dragged off the control falls through to Selected or Normal,
    // and shows Pressed again if the pointer returns before release.
    if (isPointerDown && isPointerInside) return SelectionState::Pressed;
    if (isSelected) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    if (!target || transitionKind != Transition::ColorTint) return;
    Color tint = colorBlock.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            tint = colorBlock.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colorBlock.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colorBlock.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colorBlock.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colorBlock.disabledColor;
            break;
    }
    float m = colorBlock.colorMultiplier;
    // Caps only the upper end: 0.8 times a multiplier of 1.5 gives 1, while 0.5 gives 0.75.
    auto clamp = [](float v) { return v > 1 ? 1.0f : v; };
    target->SetStateTint({clamp(tint.r * m), clamp(tint.g * m), clamp(tint.b * m), clamp(tint.a * m)});
}

void Selectable::OnPointerEnter() {
    isPointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit() {
    isPointerInside = false;
    ApplyState();
}

void Selectable::OnPointerDown() {
    isPointerDown = true;
    ApplyState();
    // Raised last, so listeners find the pressed state already applied.
    onPress.Raise();
}

void Selectable::OnPointerUp() {
    isPointerDown = false;
    ApplyState();
}

}  // namespace engine::ui
