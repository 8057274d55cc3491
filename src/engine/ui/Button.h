#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A selectable that raises onClick when released over itself while interactable.
class Button : public Selectable {
  public:
    engine::Event<> onClick;

    void OnPointerClick() override;
    // Clicks it from code (as a key shortcut would): only when interactable.
    void Press();
};

}  // namespace engine::ui
