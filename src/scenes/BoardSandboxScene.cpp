#include "scenes/BoardSandboxScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/BoardSandbox.h"
#include "scenes/RoundBuilder.h"
#include "scenes/UiKit.h"

using engine::Color;

void BuildBoardSandboxScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);

    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 16;

    engine::GameObject* background = scene.CreateObject("Background");
    auto* backgroundSprite = background->AddComponent<engine::SpriteRenderer>();
    backgroundSprite->SetSprite(engine::SpriteLibrary::Get("background", {18, 32}));
    backgroundSprite->SetSortingOrder(-100);

    // The display's markers: the playfield's top-left corner (a little above the view, so items fall
    // in from outside), its bottom-right corner, and the height of the floor row.
    engine::ui::Canvas* hud = uikit::MakeCanvas(scene, "HUD", 0);
    engine::Transform* root = hud->transform();
    auto* lt = uikit::MakeElement(scene, "BoardLT", root, {0, 1}, {0, 90}, {0, 0});
    auto* rb = uikit::MakeElement(scene, "BoardRB", root, {1, 0}, {0, 0}, {0, 0});
    auto* tile = uikit::MakeElement(scene, "BoardTilePosition", root, {0.5f, 0}, {0, 330}, {0, 0});
    const Color ink = Color::Bytes(28, 29, 79);
    auto* score = uikit::MakeText(scene, "Score", root, {0.5f, 1}, {0, -110}, {900, 160}, 120, Color::white());
    uikit::AddOutline(score, ink, 8);
    auto* info = uikit::MakeText(scene, "Info", root, {0.5f, 1}, {0, -270}, {900, 80}, 46, Color::Bytes(170, 230, 255));
    uikit::AddOutline(info, ink, 5);
    auto* help = uikit::MakeText(scene, "Help", root, {0.5f, 0}, {0, 60}, {1040, 70}, 34, Color::Bytes(220, 240, 255),
                                 false);
    help->SetText("Click / Space: turn   1 2 3: skills   F: fish   P: pause");
    uikit::AddOutline(help, ink, 4);

    RoundObjects round = BuildRound(scene, nullptr, root);

    auto* sandbox = scene.CreateObject("BoardSandbox")->AddComponent<BoardSandbox>();
    sandbox->board = round.board;
    sandbox->boardLT = lt;
    sandbox->boardRB = rb;
    sandbox->tilePosition = tile;
    sandbox->scoreText = score;
    sandbox->infoText = info;
}
