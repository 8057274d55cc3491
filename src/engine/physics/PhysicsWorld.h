#pragma once
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Collider;

// Finds the trigger contacts that began since the previous frame and tells both sides. Nothing is
// allocated per frame once its lists have grown to the scene's size.
class PhysicsWorld : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Step(FramePhase phase) override;

    int colliderCount() const { return static_cast<int>(colliders.size()); }

  private:
    using Pair = std::pair<const Collider*, const Collider*>;
    static Pair MakePair(const Collider* a, const Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    bool WasTouching(const Pair& p) const;
    static void Deliver(Collider* self, Collider* other);

    std::vector<Collider*> colliders;
    std::vector<Pair> touching;     // pairs overlapping after the last step, sorted
    std::vector<Pair> nowTouching;  // scratch for this step
    // A contact that began this step, with the life of each side it was found in.
    struct Began {
        Collider* a;
        Collider* b;
        unsigned lifeA, lifeB;
    };
    static bool StillSame(const Began& c);
    std::vector<Began> began;
    std::vector<Bounds> boxes;  // this step's world boxes, by collider index
};

}  // namespace engine
