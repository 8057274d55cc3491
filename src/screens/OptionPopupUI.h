#pragma once
#include <string_view>

#include "screens/PopupUI.h"

namespace engine::ui {
class Button;
}

// Options, opened from the title screen: sound and tutorial, each a pair of buttons of which only the
// one showing the current setting is visible (clicking it flips the setting and shows the other), and
// an exit button. Settings change in the save data at once; the save file is written on exit.
class OptionPopupUI : public PopupUI {
  public:
    static constexpr std::string_view ClassName = "OptionPopupUI";
    std::string_view className() const override { return ClassName; }

    engine::ui::Button* soundOnButton = nullptr;
    engine::ui::Button* soundOffButton = nullptr;
    engine::ui::Button* tutorialOnButton = nullptr;
    engine::ui::Button* tutorialOffButton = nullptr;
    engine::ui::Button* exitButton = nullptr;

    // The switches show the save data's settings afresh at every opening.
    void Show() override;

  protected:
    void Awake() override;

  private:
    void SetSound(bool isOn);
    void SetTutorial(bool isOn);
    static void ShowPair(engine::ui::Button* onButton, engine::ui::Button* offButton, bool isOn);
};
