/*
 * Lays out the services sandbox: the backdrop, one canvas with the key list and a status line, and
 * the ServicesSandbox component that reads the keys. The only link between the two sides is the
 * statusText pointer, through which the component writes its messages.
 */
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
#include "platform/OverlayKit.h"
#include "scenes/NightBackdrop.h"
#include "scenes/ServicesSandbox.h"

void BuildServicesSandboxScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    BuildNightBackdrop(scene);

    auto* canvas = OverlayKit::Canvas(scene, "Keys", nullptr, 0);
    // Both labels are placed from the middle of the canvas, the list 200 above it and the status
    // 150 below.
    engine::ui::Text* help = OverlayKit::Label(scene, "Help", canvas->transform(), {0.5f, 0.5f}, {0, 200},
                                               {1000, 700}, 46, OverlayKit::Snow);
    help->SetFont("regular");
    help->SetText(
        "R  rewarded advertisement\nI  interstitial advertisement\nB / T / H  banner bottom, top, hide\n"
        "L  leaderboard\nP  report a score\nS  share");
    engine::ui::Text* status =
        OverlayKit::Label(scene, "Status", canvas->transform(), {0.5f, 0.5f}, {0, -150}, {1000, 120}, 36,
                          engine::Color::Bytes(170, 230, 255));
    status->SetFont("regular");
    OverlayKit::AddOutline(status, OverlayKit::Ink, 4);
    // The status label gets no text here; its first words come from ServicesSandbox::Say.
    scene.CreateObject("ServicesSandbox")->AddComponent<ServicesSandbox>()->statusText = status;

    // The start-up's part that the screens need: the texts in the system's language.
    auto& texts = ferrow::LocalizationManager::Instance(scene);
    // Korean systems get "ko", any other language "en". The two labels above do not depend on
    // this, since the key list is a fixed string and the status is written directly.
    texts.SetLocaleCode(engine::AppFacts::systemLanguage() == engine::SystemLanguage::Korean ? "ko" : "en");
    texts.SetComplete();
}
