#pragma once
#include <vector>

namespace engine {
class Scene;
}
class InGamePausePopupUI;
class InGameScorePopupUI;
class OptionPopupUI;
class PopupUI;
class PopupUIManager;
class QuitPopupUI;
class TutorialPopupUI;

// One builder per popup: each makes the popup's own canvas with its dimmer and panel, starting hidden.
TutorialPopupUI* BuildTutorialPopup(engine::Scene& scene);
InGamePausePopupUI* BuildPausePopup(engine::Scene& scene);
InGameScorePopupUI* BuildScorePopup(engine::Scene& scene);
OptionPopupUI* BuildOptionPopup(engine::Scene& scene);
QuitPopupUI* BuildQuitPopup(engine::Scene& scene);
// The manager of the given popups; they are drawn from PopupUIManagerBuilder::StartSortingOrder + 1 up,
// over the title screen and the HUD.
PopupUIManager* BuildPopupUIManager(engine::Scene& scene, std::vector<PopupUI*> popups);

namespace PopupUIManagerBuilder {
constexpr int StartSortingOrder = 100;
}
