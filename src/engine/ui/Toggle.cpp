/*
 * Holds an on/off value and makes the checkmark follow it through its fade alpha, so the graphic
 * stays active even when it can't be seen.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* g) {
    // A mark being replaced gets full alpha back, or one swapped out while off would stay
    // invisible.
    if (mark && mark != g) mark->SetFadeAlpha(1);
    mark = g;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (mark) mark->SetFadeAlpha(on ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!on);
}

}  // namespace engine::ui
