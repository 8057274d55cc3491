#pragma once
#include <string>

// Registers every scene of the game with engine::SceneManager under its name: "start", the first scene
// of the game (the default), "main", which it loads on top, and the developer scenes ("board",
// "services", ...). The program calls it once before the first scene loads; a scenario test may too.
void RegisterGameScenes();

// The scenes as --help lists them, one line each.
std::string GameScenesHelp();
