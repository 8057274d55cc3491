#pragma once

namespace engine {

class DrawList;

// Anything that adds draw commands each frame: a sprite renderer, a UI canvas.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void CollectDraws(DrawList& list) = 0;
};

}  // namespace engine
