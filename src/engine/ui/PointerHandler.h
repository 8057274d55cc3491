#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// A component that takes the pointer when one of the raycast-target graphics on its object or below it
// is hit. The event system walks up from the hit graphic to the first live handler.
class PointerHandler : public Component {
  public:
    // false: it takes no press now (a button that is not interactable), but still keeps it from what
    // lies below.
    virtual bool acceptsPointer() const { return true; }
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // Released over the same handler that took the press.
    virtual void OnPointerClick() {}

  protected:
    // The event system lets go of a handler that stops being live, whatever a subclass's OnDisable does.
    void LeaveSystems() final;
};

}  // namespace engine::ui
