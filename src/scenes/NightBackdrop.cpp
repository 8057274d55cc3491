/*
 * Creates the camera and a background picture as tall as its view, unless the scene already has a
 * camera.
 */
#include "scenes/NightBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

void BuildNightBackdrop(engine::Scene& scene) {
    // The camera alone decides this: where one is found, the background is not made either.
    if (scene.FindObjectOfType<engine::Camera>(true)) return;
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    // Half the view's height, so 16 gives the 32 units that the background picture covers.
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 16;
    auto* background = scene.CreateObject("Background")->AddComponent<engine::SpriteRenderer>();
    background->SetSprite(engine::SpriteLibrary::Get("background", {18, 32}));
    background->SetSortingOrder(-100);
}
