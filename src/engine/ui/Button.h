#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A selectable that raises onClick when released over itself while interactable, or, with clickOnPress,
// as soon as the pointer goes down on it (the release then does nothing more): for a button whose tap is
// the press itself, as the playfield's in a one-tap game.
class Button : public Selectable {
  public:
    engine::Event<> onClick;
    bool clickOnPress = false;

    void OnPointerDown() override;
    void OnPointerClick() override;
    // Clicks it from code (as a key shortcut would): only when interactable.
    void Press();
};

}  // namespace engine::ui
