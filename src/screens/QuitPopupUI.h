#pragma once
#include <string_view>

#include "screens/PopupUI.h"

namespace engine::ui {
class Button;
}

// "Quit the game?", opened from the title screen by Escape (the gamepad's B): quit ends the program as
// closing its window does; stay closes the popup. The desktop's way out besides the window's own.
class QuitPopupUI : public PopupUI {
  public:
    static constexpr std::string_view ClassName = "QuitPopupUI";
    std::string_view className() const override { return ClassName; }

    engine::ui::Button* quitButton = nullptr;
    engine::ui::Button* stayButton = nullptr;

  protected:
    void Awake() override;
};
