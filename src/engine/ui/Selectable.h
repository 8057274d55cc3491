#pragma once
#include "engine/core/Event.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Graphic;

// The base of buttons and toggles: an interactable flag, a target graphic and its colour-tint
// transition. The shown state is Disabled when not interactable, Pressed while the pointer that pressed
// it is over it, Highlighted while the pointer is over it, Normal otherwise (Selected when selected
// through Select()). The target graphic's own colour stays the game's; the state tint multiplies into it.
class Selectable : public PointerHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // Raised when the pointer goes down on it while interactable (a press animation starts on it).
    engine::Event<> onPress;

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled.
    bool IsInteractable() const { return isInteractable && isActiveAndEnabled(); }

    // The graphic the transition tints (the object's own graphic unless set otherwise).
    Graphic* targetGraphic() const { return target; }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return transitionKind; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colorBlock; }
    void SetColors(const ColorBlock& c);

    // A selected button shows its selected tint until deselected (no keyboard navigation selects one).
    void Select();
    void Deselect();
    SelectionState currentSelectionState() const;

    bool acceptsPointer() const override { return IsInteractable(); }
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows the current state on the target graphic.
    void ApplyState();

  private:
    Graphic* target = nullptr;
    ColorBlock colorBlock;
    Transition transitionKind = Transition::ColorTint;
    bool isInteractable = true;
    bool isPointerInside = false, isPointerDown = false, isSelected = false;
};

}  // namespace engine::ui
