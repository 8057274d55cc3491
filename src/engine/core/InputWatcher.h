#pragma once
#include <cstddef>

#include "engine/core/InputEvent.h"

namespace engine {

// Told, at the start of every logic frame, which events became that frame's input state, in the order
// they took effect (an event held back for the next frame comes with that frame): what a recorder needs
// to give a later run exactly the same input, frame by frame.
class InputWatcher {
  public:
    virtual ~InputWatcher() = default;
    virtual void FrameInput(const InputEvent* events, std::size_t count) = 0;
};

}  // namespace engine
