/*
 * Builds the HUD, the title screen and the popups into one scene and returns pointers to them all.
 * The popup manager is made after the popups because it takes their pointers, and the links
 * between title screen, HUD and manager come last because both ends must exist by then.
 */
#include "scenes/ScreensBuilder.h"

#include "engine/core/Scene.h"
#include "scenes/InGameUIBuilder.h"
#include "scenes/PopupBuilders.h"
#include "scenes/TitleUIBuilder.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/QuitPopupUI.h"
#include "screens/TitleUI.h"
#include "screens/TutorialPopupUI.h"

ScreenObjects BuildScreens(engine::Scene& scene, const Board* board) {
    engine::Scene::BuildScope build(scene);
    ScreenObjects s;
    s.hud = BuildInGameUI(scene, board);
    s.title = BuildTitleUI(scene);
    s.tutorial = BuildTutorialPopup(scene);
    s.pause = BuildPausePopup(scene);
    s.score = BuildScorePopup(scene);
    s.options = BuildOptionPopup(scene);
    s.quit = BuildQuitPopup(scene);
    s.popups = BuildPopupUIManager(scene, {s.options, s.tutorial, s.pause, s.score, s.quit});
    s.hud->titleUI = s.title;
    s.title->inGameUI = s.hud;
    s.title->popupUIManager = s.popups;
    return s;
}
