#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "screens/PopupUI.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

// How to play, shown before a round started from the title screen while the tutorial is switched on.
// Its toggle ("don't show again") writes the tutorial switch of the save data when the round starts.
class TutorialPopupUI : public PopupUI {
  public:
    using ActionCallback = std::function<void()>;
    static constexpr std::string_view ClassName = "TutorialPopupUI";
    std::string_view className() const override { return ClassName; }

    engine::ui::Toggle* dontShowNeverTutorialToggle = nullptr;
    engine::ui::Button* gameStartButton = nullptr;
    bool isDontShowNeverTutorial = false;
    engine::Event<> gameStartButtonEvt;

    // The toggle shows the save data's tutorial switch afresh at every opening.
    void Show() override;

  protected:
    void Awake() override;

  private:
    void OnToggleChanged(bool isOn);
    void OnGameStartButton();
};
