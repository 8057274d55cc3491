#pragma once

namespace engine {

// What plays input into the frames of a run in place of a player's hands: an input script, or a bot that
// looks at the game and decides. It queues engine::Input events, the same events a window's mouse and
// keys become, so whatever it does takes the path a player's taps take.
class FrameInput {
  public:
    virtual ~FrameInput() = default;
    // Before the logic frame of dt seconds: queue what this frame brings. False ends the run.
    virtual bool BeginFrame(double dt) = 0;
    // After that logic frame (the trace of what was played goes here).
    virtual void EndFrame() = 0;
};

}  // namespace engine
