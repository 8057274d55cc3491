#pragma once
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine::ui {

// The device's safe area (Screen::safeArea(): window pixels, origin lower left) in a root canvas's own
// rectangle: reference pixels of the 1080 × 1920 view, origin at its lower-left corner. The view is
// letterboxed or pillarboxed inside the window, so the window's safe area is first cut to the part the
// view covers; anchors computed from the result (x / 1080, y / 1920) fit the canvas in every window shape.
class CanvasSafeArea {
  public:
    static constexpr Vector2 canvasSize{Camera::referenceWidth, Camera::referenceHeight};

    // The safe area `safe` of a window of that size, whose view lies at `view` (Camera::ViewportFor).
    static Screen::Rect FromWindow(Screen::Rect safe, Camera::Viewport view, float windowHeight);
    // The current window's safe area (Screen).
    static Screen::Rect Current();
};

}  // namespace engine::ui
