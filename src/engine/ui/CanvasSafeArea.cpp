/*
 * Converts a safe area from window pixels to canvas units by cutting it to the view, shifting it
 * to the view's corner and scaling. An empty view gives the whole canvas, which avoids dividing by
 * zero.
 */
#include "engine/ui/CanvasSafeArea.h"

#include <algorithm>

namespace engine::ui {

Screen::Rect CanvasSafeArea::FromWindow(Screen::Rect safe, Camera::Viewport view, float windowHeight) {
    if (view.width <= 0 || view.height <= 0) return {0, 0, canvasSize.x, canvasSize.y};
    // The view's edges in the safe area's own frame (origin lower left).
    float viewLeft = view.x, viewRight = view.x + view.width;
    // The view counts y from the top, so it is flipped: a 1920 high view at y 240 in a 2400 high
    // window spans 240 to 2160.
    float viewBottom = windowHeight - (view.y + view.height), viewTop = windowHeight - view.y;
    float left = std::clamp(safe.x, viewLeft, viewRight);
    float right = std::clamp(safe.x + safe.width, viewLeft, viewRight);
    float bottom = std::clamp(safe.y, viewBottom, viewTop);
    float top = std::clamp(safe.y + safe.height, viewBottom, viewTop);
    float sx = canvasSize.x / view.width, sy = canvasSize.y / view.height;
    return {(left - viewLeft) * sx, (bottom - viewBottom) * sy, std::max(0.0f, right - left) * sx,
            std::max(0.0f, top - bottom) * sy};
}

Screen::Rect CanvasSafeArea::Current() {
    return FromWindow(Screen::safeArea(), Camera::ViewportFor(Screen::width(), Screen::height()),
                      Screen::height());
}

}  // namespace engine::ui
