#pragma once
#include "app/FrameWatch.h"
#include "engine/app/AppOptions.h"

// The game as the executable runs it, after the command line: the engine started on the desktop (a
// window with sound) or headless (no window, no sound; real pixels only when a screenshot is asked for),
// the desktop services, the bot of --autoplay, the run. Returns the exit code. main() calls it once;
// a test may call it again in the same process for a second run. A watch sees every frame of a run
// without an input script.
int RunGameProgram(const engine::AppOptions& options, FrameWatch* watch = nullptr);

// Another run in the same process (a test's, a benchmark's): the scenes registered afresh before it, and
// after it the game's single instances (save data, advertising, game services, the application's
// facts) let go as the process's end would let them go.
void BeginAnotherGameProgramRun();
void EndAnotherGameProgramRun();
