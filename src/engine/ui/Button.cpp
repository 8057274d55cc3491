/*
 * Raises onClick for pointer and code clicks through one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick() {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine::ui
