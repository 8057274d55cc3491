#pragma once

namespace engine {

class Renderer;

// What the frame loop needs from the platform: its events, a renderer, a clock and a way to wait.
class Host {
  public:
    virtual ~Host() = default;
    // Turns the platform's pending events into engine::Input events; false once the player closed the
    // window (or the system asked the game to quit).
    virtual bool PumpEvents() = 0;
    virtual Renderer& renderer() = 0;
    // Seconds on a steady clock.
    virtual double Now() = 0;
    virtual void Sleep(double seconds) = 0;
    // False for headless runs: frames follow each other without waiting for the clock.
    virtual bool realTime() const = 0;
};

}  // namespace engine
