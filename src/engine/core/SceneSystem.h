#pragma once

namespace engine {

class Scene;

// The steps of a logic frame that belong to engine systems rather than behaviours.
enum class FramePhase {
    Physics,  // trigger contacts that began since the previous frame
    Pointer,  // UI press and release, button clicks
};

// Where a scene is in its frame (Scene::stage()): between frames, or in one of a frame's steps in order.
enum class FrameStage { Between, Input, Physics, Pointer, Start, Update, Routines, LateUpdate };

// A per-scene engine system (physics world, UI event system, ...), created on first use by
// Scene::System<T>().
class SceneSystem {
  public:
    explicit SceneSystem(Scene& scene) : ownerScene(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    virtual void Step(FramePhase /*phase*/) {}
    Scene& scene() const { return ownerScene; }

  private:
    Scene& ownerScene;
};

}  // namespace engine
