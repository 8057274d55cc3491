/*
 * Assembles the game scene by running one builder after another inside a single build scope. Each
 * result feeds later calls: the board goes to the screens and the round controller, and the
 * controller to the sounds and the input, so the calls can't be reordered freely.
 */
#include "scenes/MainScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "platform/OverlayKit.h"
#include "scenes/DesktopInputBuilder.h"
#include "scenes/NightBackdrop.h"
#include "scenes/RoundBuilder.h"
#include "scenes/RoundControllerBuilder.h"
#include "scenes/ScreensBuilder.h"
#include "scenes/SoundPlayersBuilder.h"

namespace {
// The floating scores rise over the playfield but under the in-round display and its popups.
constexpr int FloatingScoreOrder = 15;
}  // namespace

void BuildMainScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    BuildNightBackdrop(scene);
    // Made before the round, since BuildRound hangs the pool of score texts under this canvas.
    engine::ui::Canvas* floatingScores =
        OverlayKit::Canvas(scene, "FloatingScores", nullptr, FloatingScoreOrder);
    RoundObjects round = BuildRound(scene, nullptr, floatingScores->transform());
    ScreenObjects screens = BuildScreens(scene, round.board);
    InGame* inGame = BuildRoundController(scene, screens.hud, screens.popups, round.board);
    BuildSoundPlayers(scene, screens.title, inGame);
    BuildFeedbackSounds(scene, screens, inGame, round.tiles);
    BuildDesktopInput(scene, inGame, screens);
}
