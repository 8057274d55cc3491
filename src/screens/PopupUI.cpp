/*
 * Switches a popup's canvas object and background together and hands its sort order to the canvas.
 * A missing canvas or background is skipped.
 */
#include "screens/PopupUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/ScreenButton.h"

void PopupUI::Show() {
    if (canvas) canvas->gameObject()->SetActive(true);
    ShowBGImage();
}

void PopupUI::Hide() {
    if (canvas) canvas->gameObject()->SetActive(false);
    HideBGImage();
}

void PopupUI::ShowBGImage() {
    if (bgImage) bgImage->SetActive(true);
}

void PopupUI::HideBGImage() {
    if (bgImage) bgImage->SetActive(false);
}

int PopupUI::SortingOrder() const {
    // Without a canvas the order reads as 0, and SetSortingOrder has no effect.
    return canvas ? canvas->sortingOrder() : 0;
}

void PopupUI::SetSortingOrder(int order) {
    if (canvas) canvas->SetSortingOrder(order);
}

void PopupUI::AddButtonEvt(engine::ui::Button* button, std::string_view field, std::function<void()> action) {
    // className() is pure virtual, so handlers are registered from Awake, not from a constructor.
    ScreenButton::AddClick(button, className(), field, std::move(action));
}
