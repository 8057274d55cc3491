/*
 * Raises onClick on press or on release, as clickOnPress chooses, and only while interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown() {
    Selectable::OnPointerDown();
    if (clickOnPress) Press();
}

void Button::OnPointerClick() {
    if (!clickOnPress) Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine::ui
