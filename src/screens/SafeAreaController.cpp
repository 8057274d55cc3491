#include "screens/SafeAreaController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSafeArea.h"
#include "engine/ui/RectTransform.h"

void SafeAreaController::Awake() {
    rtTransform = gameObject()->transformAs<engine::ui::RectTransform>();
    // The panel's anchors are fractions of the canvas, so the window's safe area is taken in the canvas's
    // own rectangle: a letterboxed view keeps what its bars already leave free.
    UpdateSafeArea(engine::ui::CanvasSafeArea::Current(), engine::ui::CanvasSafeArea::canvasSize);
}

void SafeAreaController::UpdateSafeArea(engine::Screen::Rect _safeArea, engine::Vector2 _screen) {
    if (_screen.x <= 0 || _screen.y <= 0) return;
    anchorMin = {_safeArea.x / _screen.x, _safeArea.y / _screen.y};
    anchorMax = {(_safeArea.x + _safeArea.width) / _screen.x, (_safeArea.y + _safeArea.height) / _screen.y};
    if (rtTransform) rtTransform->SetAnchors(anchorMin, anchorMax);
}
