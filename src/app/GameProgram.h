#pragma once
#include "engine/app/AppOptions.h"
#include "engine/app/FrameInput.h"

// Watches every frame of the game's run from outside — a benchmark counting what each frame costs: it
// stands between the run and the input of the frame (the bot's) and passes each frame on.
class FrameWatch : public engine::FrameInput {
  public:
    engine::FrameInput* inner = nullptr;  // what plays the input, if anything
    bool BeginFrame(double dt) override { return inner ? inner->BeginFrame(dt) : true; }
    void EndFrame() override {
        if (inner) inner->EndFrame();
    }
};

// The game as the executable runs it, after the command line: the engine started on the desktop (a
// window with sound) or headless (no window, no sound; real pixels only when a screenshot is asked for),
// the desktop services, the bot of --autoplay, the run. Returns the exit code. main() calls it once;
// a test may call it again in the same process for a second run. A watch sees every frame of a run
// without an input script.
int RunGameProgram(const engine::AppOptions& options, FrameWatch* watch = nullptr);
