#include "scenes/ServicesSandboxScene.h"

#include "data/LocalizationManager.h"
#include "engine/app/AppFacts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ServicesSandbox.h"
#include "scenes/UiKit.h"

void BuildServicesSandboxScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 16;
    auto* background = scene.CreateObject("Background")->AddComponent<engine::SpriteRenderer>();
    background->SetSprite(engine::SpriteLibrary::Get("background", {18, 32}));
    background->SetSortingOrder(-100);

    auto* canvas = uikit::MakeCanvas(scene, "Keys", 0);
    uikit::MakeText(scene, "Help", canvas->transform(), {0.5f, 0.5f}, {0, 200}, {1000, 700}, 46,
                    engine::Color::white(), false)
        ->SetText(
            "R  rewarded advertisement\nI  interstitial advertisement\nB / T / H  banner bottom, top, hide\n"
            "L  leaderboard\nP  report a score\nS  share");
    scene.CreateObject("ServicesSandbox")->AddComponent<ServicesSandbox>();

    // The start-up's part that the screens need: the texts in the system's language.
    auto& texts = ferrow::LocalizationManager::Instance(scene);
    texts.SetLocaleCode(engine::AppFacts::systemLanguage() == engine::SystemLanguage::Korean ? "ko" : "en");
    texts.SetComplete();
}
