#pragma once
#include <cstdint>

namespace engine {

// The clock of game time, advanced by the frame stepper once per logic frame.
class Time {
  public:
    static float deltaTime() { return delta * scale; }
    static float unscaledDeltaTime() { return delta; }
    static float timeScale() { return scale; }
    static void SetTimeScale(float s) { scale = s < 0 ? 0 : s; }
    static double time() { return elapsed; }
    // Seconds the run has gone for, whatever the time scale: the sum of every frame's unscaled delta.
    static double unscaledTime() { return unscaledElapsed; }
    static std::int64_t frameCount() { return frames; }

    // Called by the frame stepper at the start of each logic frame.
    static void BeginFrame(float dt) {
        delta = dt;
        elapsed += static_cast<double>(dt) * scale;
        unscaledElapsed += static_cast<double>(dt);
        ++frames;
    }
    // Back to frame 0 (a new run, or a test).
    static void Reset() {
        delta = 0;
        scale = 1;
        elapsed = 0;
        unscaledElapsed = 0;
        frames = 0;
    }

  private:
    static inline float delta = 0;
    static inline float scale = 1;
    static inline double elapsed = 0;
    static inline double unscaledElapsed = 0;
    static inline std::int64_t frames = 0;
};

}  // namespace engine
