#pragma once

// Registers every scene of the game with engine::SceneManager under its name ("demo", "board", ...).
// The program calls it once before the first scene loads; a scenario test may too.
void RegisterGameScenes();
