/*
 * Creates the component for keys and gamepad and connects it to the round controller, the display,
 * the title screen and the popup manager.
 */
#include "scenes/DesktopInputBuilder.h"

#include "control/DesktopInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/HouseAdOverlay.h"
#include "platform/LeaderboardScreen.h"
#include "scenes/ScreensBuilder.h"

DesktopInput* BuildDesktopInput(engine::Scene& scene, InGame* inGame, const ScreenObjects& screens) {
    engine::Scene::BuildScope build(scene);
    auto* input = scene.CreateObject("DesktopInput")->AddComponent<DesktopInput>();
    input->inGame = inGame;
    input->inGameUI = screens.hud;
    input->titleUI = screens.title;
    input->popupUIManager = screens.popups;
    // Both overlays are looked up once, here, so they must already be in the scene when this runs.
    input->houseAdOverlay = scene.FindObjectOfType<HouseAdOverlay>(true);
    input->leaderboardScreen = scene.FindObjectOfType<LeaderboardScreen>(true);
    return input;
}
