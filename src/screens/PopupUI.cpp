/*
 * Switches a popup's canvas and background on and off, leaving the switching-off to a PopupMotion
 * when the canvas's object carries one. Wire has to run first, because the motion is looked up
 * there once and kept; a null canvas, background or motion just drops its own step.
 */
#include "screens/PopupUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/PopupMotion.h"
#include "screens/ScreenButton.h"

void PopupUI::Wire(engine::ui::Canvas* popupCanvas, engine::GameObject* background) {
    canvas = popupCanvas;
    bgImage = background;
    motion = canvas ? canvas->GetComponent<PopupMotion>() : nullptr;
}

void PopupUI::Show() {
    if (canvas) canvas->gameObject()->SetActive(true);
    if (motion) motion->Open();
    ShowBGImage();
}

void PopupUI::Hide() {
    // A canvas that is already off has no way out to play, so it takes the plain path below.
    if (motion && canvas && canvas->gameObject()->activeSelf()) {
        motion->Close();
        return;
    }
    if (canvas) canvas->gameObject()->SetActive(false);
    HideBGImage();
}

bool PopupUI::isShown() const {
    return canvas && canvas->gameObject()->activeInHierarchy() && !(motion && motion->isClosing());
}

void PopupUI::ShowBGImage() {
    if (bgImage) bgImage->SetActive(true);
}

void PopupUI::HideBGImage() {
    if (bgImage) bgImage->SetActive(false);
}

int PopupUI::SortingOrder() const {
    return canvas ? canvas->sortingOrder() : 0;
}

void PopupUI::SetSortingOrder(int order) {
    if (canvas) canvas->SetSortingOrder(order);
}

void PopupUI::AddButtonEvt(engine::ui::Button* button, std::string_view field, std::function<void()> action) {
    ScreenButton::AddClick(button, className(), field, std::move(action));
}
