/*
 * Sets up a playable round with no game screens around it. One canvas carries both the labels and
 * three point markers, the round is built with that canvas as the home of its floating scores, and
 * a controlling component is then handed the board, markers, labels and sounds. The markers,
 * labels and round have to exist before that last step, because it stores pointers to them.
 */
#include "scenes/BoardSandboxScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"
#include "scenes/BoardSandbox.h"
#include "scenes/NightBackdrop.h"
#include "scenes/RoundBuilder.h"
#include "scenes/SandboxSounds.h"

using engine::Color;

void BuildBoardSandboxScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);

    BuildNightBackdrop(scene);

    // The display's markers: the playfield's top-left corner (a little above the view, so items fall
    // in from outside), its bottom-right corner, and the height of the floor row.
    engine::ui::Canvas* hud = OverlayKit::Canvas(scene, "HUD", nullptr, 0);
    engine::Transform* root = hud->transform();
    // Each marker has zero size, so it stands for a point: the anchor picks a corner or edge of
    // the canvas and the offset moves it from there, here 90 units up from the top-left corner.
    auto* lt = OverlayKit::Element(scene, "BoardLT", root, {0, 1}, {0, 90}, {0, 0});
    auto* rb = OverlayKit::Element(scene, "BoardRB", root, {1, 0}, {0, 0}, {0, 0});
    auto* tile = OverlayKit::Element(scene, "BoardTilePosition", root, {0.5f, 0}, {0, 330}, {0, 0});
    const Color ink = OverlayKit::Ink;
    auto* score =
        OverlayKit::Label(scene, "Score", root, {0.5f, 1}, {0, -110}, {900, 160}, 120, OverlayKit::Snow);
    OverlayKit::AddOutline(score, ink, 8);
    auto* info = OverlayKit::Label(scene, "Info", root, {0.5f, 1}, {0, -270}, {900, 80}, 46,
                                   Color::Bytes(170, 230, 255));
    OverlayKit::AddOutline(info, ink, 5);
    auto* help = OverlayKit::Label(scene, "Help", root, {0.5f, 0}, {0, 60}, {1040, 70}, 34,
                                   Color::Bytes(220, 240, 255));
    help->SetFont("regular");
    help->SetText("Click / Space: turn   1 2 3: skills   F: fish   P: pause");
    OverlayKit::AddOutline(help, ink, 4);

    // The null parent leaves the board at the top level of the scene, while root makes the HUD
    // canvas the parent of the pool of floating score texts.
    RoundObjects round = BuildRound(scene, nullptr, root);

    auto* sandbox = scene.CreateObject("BoardSandbox")->AddComponent<BoardSandbox>();
    sandbox->board = round.board;
    sandbox->boardLT = lt;
    sandbox->boardRB = rb;
    sandbox->tilePosition = tile;
    sandbox->scoreText = score;
    sandbox->infoText = info;
    sandbox->sounds = SandboxSounds::Build(scene);
}
