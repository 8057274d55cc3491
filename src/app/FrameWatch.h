#pragma once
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
