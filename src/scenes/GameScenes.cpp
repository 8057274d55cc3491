#include "scenes/GameScenes.h"

#include "engine/app/SceneManager.h"
#include "scenes/BoardSandboxScene.h"
#include "scenes/DemoScene.h"
#include "scenes/ScreensGalleryScene.h"
#include "scenes/ServicesSandboxScene.h"

void RegisterGameScenes() {
    engine::SceneManager::Register("demo", BuildDemoScene);
    engine::SceneManager::Register("board", BuildBoardSandboxScene);
    engine::SceneManager::Register("services", BuildServicesSandboxScene);
    engine::SceneManager::Register("screens", BuildScreensGalleryScene);
}
