/*
 * Keeps one table of scene names, builder functions and help texts, from which both the
 * registration and the help listing are made, so a new row reaches both.
 */
#include "scenes/GameScenes.h"

#include "engine/app/SceneManager.h"
#include "scenes/BoardSandboxScene.h"
#include "scenes/MainScene.h"
#include "scenes/ScreensGalleryScene.h"
#include "scenes/ServicesSandboxScene.h"
#include "scenes/StartScene.h"

namespace {
struct GameScene {
    const char* name;
    engine::SceneManager::Builder builder;
    const char* help;
};

// The table is static, so the returned pointer stays valid after the call; count is an output that
// tells the callers where to stop.
const GameScene* Scenes(size_t& count) {
    static const GameScene scenes[] = {
        {"start", BuildStartScene, "the game (the default): the splash, then the title screen"},
        {"main", BuildMainScene, "developer scene: the game's screens without the start-up before them"},
        {"board", BuildBoardSandboxScene, "developer scene: the playfield alone, rounds back to back"},
        {"services", BuildServicesSandboxScene, "developer scene: advertisements, leaderboard and sharing"},
        {"screens", BuildScreensGalleryScene, "developer scene: every screen and popup, one key each"},
    };
    count = std::size(scenes);
    return scenes;
}
}  // namespace

void RegisterGameScenes() {
    size_t count = 0;
    const GameScene* scenes = Scenes(count);
    for (size_t i = 0; i < count; ++i) engine::SceneManager::Register(scenes[i].name, scenes[i].builder);
}

std::string GameScenesHelp() {
    std::string text = "\nScenes (--scene NAME):\n";
    size_t count = 0;
    const GameScene* scenes = Scenes(count);
    for (size_t i = 0; i < count; ++i) {
        std::string left = std::string("  ") + scenes[i].name;
        // Pads the name column to 24 characters: "  start" has 7 and gains 17 spaces. A name of
        // more than 22 characters would be cut short.
        left.resize(24, ' ');
        text += left + scenes[i].help + "\n";
    }
    return text;
}
