#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The physics world is made with the first collider, while the scene is built, rather than when the
// first one goes live (a round starting).
void Collider::Awake() {
    scene()->System<PhysicsWorld>();
}

void Collider::JoinSystems() {
    ++lifeCount;
    scene()->System<PhysicsWorld>().Register(this);
}

void Collider::LeaveSystems() {
    scene()->System<PhysicsWorld>().Unregister(this);
}

}  // namespace engine
