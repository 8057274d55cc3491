#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;

// An on/off selectable: a click while interactable flips isOn and raises onValueChanged with the new
// value. The optional checkmark graphic is shown only while on. Toggles here stand alone (no groups).
class Toggle : public Selectable {
  public:
    engine::Event<bool> onValueChanged;

    bool isOn() const { return on; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Graphic* checkmark() const { return mark; }
    void SetCheckmark(Graphic* g);

    void OnPointerClick() override;

  protected:
    void OnEnable() override;

  private:
    void ShowCheckmark();

    bool on = false;
    Graphic* mark = nullptr;
};

}  // namespace engine::ui
