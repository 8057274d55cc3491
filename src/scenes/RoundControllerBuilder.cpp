/*
 * Creates the round's controller object, hands it the display, popups and board it was given, and
 * puts a recorder on that same object, pointing back at the controller it records.
 */
#include "scenes/RoundControllerBuilder.h"

#include "control/InGame.h"
#include "control/RoundRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

InGame* BuildRoundController(engine::Scene& scene, InGameUI* hud, PopupUIManager* popups, Board* board) {
    engine::Scene::BuildScope build(scene);
    auto* inGame = scene.CreateObject("InGame")->AddComponent<InGame>();
    inGame->inGameUI = hud;
    inGame->popupUIManager = popups;
    inGame->board = board;
    // Each round's input, for the online leaderboard that plays it again.
    inGame->gameObject()->AddComponent<RoundRecorder>()->inGame = inGame;
    return inGame;
}
