#pragma once
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/render/DrawList.h"

namespace engine {

class Drawable;
class Camera;

// The scene's drawables, gathered into one sorted draw list per rendered frame.
class RenderWorld : public SceneSystem {
  public:
    using SceneSystem::SceneSystem;

    void Register(Drawable* d);
    void Unregister(Drawable* d);
    // Clears the list and fills it with this frame's commands, sorted.
    void Collect(DrawList& list);

    Camera* camera() const { return mainCamera; }
    void SetCamera(Camera* c) { mainCamera = c; }

  private:
    std::vector<Drawable*> drawables;
    Camera* mainCamera = nullptr;
};

}  // namespace engine
