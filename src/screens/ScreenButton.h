#pragma once
#include <functional>
#include <string_view>

namespace engine::ui {
class Button;
}

// How the screens listen to their buttons: the action runs on every click, and with --trace each click
// is written as "<Screen>.Click" with the button's field name ("TitleUI.Click", "button": "startButton"),
// so a recorded run shows which button did what.
class ScreenButton {
  public:
    static void AddClick(engine::ui::Button* button, std::string_view screen, std::string_view field,
                         std::function<void()> action);
};
