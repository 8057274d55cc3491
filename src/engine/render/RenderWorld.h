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

    // A drawable made in the scene, drawn or not (a pooled copy waits inactive): the list keeps room for
    // every one of them, so one that goes live in play (a copy taken out of its pool) grows nothing.
    // A drawable component keeps room from its Awake to its OnDestroy.
    void KeepRoom();
    void ReleaseRoom();
    void Register(Drawable* d);
    void Unregister(Drawable* d);
    // Clears the list and fills it with this frame's commands, sorted.
    void Collect(DrawList& list);

    Camera* camera() const { return mainCamera; }
    void SetCamera(Camera* c) { mainCamera = c; }

  private:
    std::vector<Drawable*> drawables;
    size_t made = 0;  // the drawables that keep room
    Camera* mainCamera = nullptr;
};

}  // namespace engine
