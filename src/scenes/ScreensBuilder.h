#pragma once

namespace engine {
class Scene;
}
class InGamePausePopupUI;
class InGameScorePopupUI;
class InGameUI;
class OptionPopupUI;
class PopupUIManager;
class TitleUI;
class TutorialPopupUI;

// Every screen of the game, wired to one another: the title screen, the HUD, the popup manager and its
// four popups. The title screen starts shown, the HUD's canvases and every popup hidden.
struct ScreenObjects {
    TitleUI* title = nullptr;
    InGameUI* hud = nullptr;
    PopupUIManager* popups = nullptr;
    TutorialPopupUI* tutorial = nullptr;
    InGamePausePopupUI* pause = nullptr;
    InGameScorePopupUI* score = nullptr;
    OptionPopupUI* options = nullptr;
};

ScreenObjects BuildScreens(engine::Scene& scene);
