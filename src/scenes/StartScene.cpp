#include "scenes/StartScene.h"

#include "control/Initializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "scenes/NightBackdrop.h"

void BuildStartScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    // The sky the splash fades out over and the title screen comes up on; the camera the splash needs.
    BuildNightBackdrop(scene);
    scene.CreateObject("Initializer")->AddComponent<Initializer>();
}
