#include "scenes/NightBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

void BuildNightBackdrop(engine::Scene& scene) {
    if (scene.FindObjectOfType<engine::Camera>(true)) return;
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 16;
    // The bars of a window wider or taller than the view: the night sky's own blue, a shade darker than
    // its middle, so the view goes on softly into them rather than ending at black.
    camera->barColor = engine::Color::Bytes(0x0f, 0x16, 0x46);
    auto* background = scene.CreateObject("Background")->AddComponent<engine::SpriteRenderer>();
    background->SetSprite(engine::SpriteLibrary::Get("background", {18, 32}));
    background->SetSortingOrder(-100);
}
