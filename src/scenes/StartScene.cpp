#include "scenes/StartScene.h"

#include "control/Initializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void BuildStartScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    scene.CreateObject("Initializer")->AddComponent<Initializer>();
}
