#pragma once
#include <functional>

namespace engine {

// Work that another thread hands to the main thread (a save written on the writer's thread reports its
// outcome): posted from anywhere, run by the frame loop before each frame's step, in the order posted.
// A frame with nothing posted costs one atomic read.
class MainThreadQueue {
  public:
    static void Post(std::function<void()> work);
    // Runs what has been posted so far (main thread only).
    static void Drain();
};

}  // namespace engine
