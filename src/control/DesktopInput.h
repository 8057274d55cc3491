#pragma once
#include "engine/core/Behaviour.h"

namespace engine::ui {
class Button;
}
class HouseAdOverlay;
class InGame;
class InGameUI;
class LeaderboardScreen;
class PopupUIManager;
class PopupUI;
class TitleUI;

// The desktop's keys and gamepad, mapped onto the buttons a tap would press, so a key takes the same
// path as a finger (and a test can take it too):
// - on the title screen, Enter, Space or A is the start button, and Escape or B asks whether to quit
//   (in that popup, Enter, Space or A quits and Escape or B stays);
// - in a popup, Enter, Space or A is its main button (the tutorial's start, the pause popup's resume,
//   the score popup's retry), and Escape or B is "back" (the pause popup resumes, the options close);
// - during a round with no popup, Space or A turns the penguin, Escape, P or Start is the pause button,
//   and X, Y and B buy Speed, Feather and Shield (T, 1, 2 and 3 are the round controller's own keys);
// - while an advertisement or the leaderboard covers the game, keys reach only them (B closes them
//   where their close button may be pressed; they hear Escape themselves);
// - when the window loses focus or is minimised during a running round with no popup open, the pause
//   button is pressed for the player.
class DesktopInput : public engine::Behaviour {
  public:
    // Wired in the scene.
    InGame* inGame = nullptr;
    InGameUI* inGameUI = nullptr;
    TitleUI* titleUI = nullptr;
    PopupUIManager* popupUIManager = nullptr;
    // The desktop's own overlays, where the desktop services placed them (none in tests).
    HouseAdOverlay* houseAdOverlay = nullptr;
    LeaderboardScreen* leaderboardScreen = nullptr;

  protected:
    void Update() override;
    void LateUpdate() override;

  private:
    bool OverlayOpen() const;
    void OverlayKeys();
    void PopupKeys(PopupUI* top);
    void RoundKeys();
    void TitleKeys();
    void PauseForFocus();
    static bool MainKey();
    static bool BackKey();
    static bool Press(engine::ui::Button* button);
    void PressFor(const char* cause, engine::ui::Button* button);
    static bool Pressable(const engine::ui::Button* button);

    // An overlay was open when the last frame ended: this frame's keys are its, even if it has just
    // closed on one of them.
    bool overlayWasOpen = false;
};
