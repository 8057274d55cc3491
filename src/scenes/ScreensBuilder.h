#pragma once

namespace engine {
class Scene;
}
class Board;
class InGamePausePopupUI;
class InGameScorePopupUI;
class InGameUI;
class OptionPopupUI;
class PopupUIManager;
class QuitPopupUI;
class TitleUI;
class TutorialPopupUI;

// Every screen of the game, wired to one another: the title screen, the HUD, the popup manager and its
// popups (the round's three, the options, and the desktop's quit question). The title screen starts shown,
// the HUD's canvases and every popup hidden.
struct ScreenObjects {
    TitleUI* title = nullptr;
    InGameUI* hud = nullptr;
    PopupUIManager* popups = nullptr;
    TutorialPopupUI* tutorial = nullptr;
    InGamePausePopupUI* pause = nullptr;
    InGameScorePopupUI* score = nullptr;
    OptionPopupUI* options = nullptr;
    QuitPopupUI* quit = nullptr;
};

// The HUD's skill rings read the running skills' time from `board` (none without one).
ScreenObjects BuildScreens(engine::Scene& scene, const Board* board = nullptr);
