#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/render/Screen.h"

namespace engine::ui {
class RectTransform;
}

// Fits a panel into the part of the view the device leaves free (notches and rounded corners cut
// away), once, when the panel is made: its anchors become the safe area's fractions of the canvas. Its
// offsets stay as they are (normally zero, so it fills the safe area). A turned screen is not followed.
// On the desktop the safe area is the whole view.
class SafeAreaController : public engine::Behaviour {
  public:
    engine::ui::RectTransform* rtTransform = nullptr;
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;

    // _safeArea in the same units as _screen, origin lower left.
    void UpdateSafeArea(engine::Screen::Rect _safeArea, engine::Vector2 _screen);

  protected:
    void Awake() override;
};
