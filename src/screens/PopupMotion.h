#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine::ui {
class Canvas;
class Graphic;
class RectTransform;
}  // namespace engine::ui

// How a popup comes and goes, instead of in one frame: its panel rises into place from below the view
// while its dimmer darkens what lies behind; closing, the panel drops away and the dimmer clears, and only
// then is the canvas switched off. A closing popup takes no pointer: a tap then already reaches what it
// uncovers. Both take less than a quarter of a second, on the real clock.
class PopupMotion : public engine::Behaviour {
  public:
    static constexpr float OpenSeconds = 0.24f;
    static constexpr float CloseSeconds = 0.16f;
    // How far below its place the panel starts and goes, reference pixels: out of the view.
    static constexpr float Travel = 1700;

    // Wired in the scene: the canvas (on this object), the panel that moves and the dimmer that fades.
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* panel = nullptr;
    engine::ui::Graphic* dimmer = nullptr;

    // The canvas has just been switched on: the panel starts below the view.
    void Open();
    // Plays the way out, then switches the canvas and the dimmer's object off.
    void Close();
    bool isClosing() const { return state == State::Closing; }
    bool isMoving() const { return state != State::Still; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    enum class State { Still, Opening, Closing };
    void Place(float offset, float dimmerShare);
    void Settle();

    State state = State::Still;
    float elapsed = 0;
    engine::Vector2 rest;
    float dimmerAlpha = 1;
};
