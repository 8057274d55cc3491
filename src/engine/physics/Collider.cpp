/*
 * Enters a collider in its scene's PhysicsWorld and takes it out, counting a new life at each
 * joining.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::JoinSystems() {
    ++lifeCount;
    scene()->System<PhysicsWorld>().Register(this);
}

void Collider::LeaveSystems() {
    scene()->System<PhysicsWorld>().Unregister(this);
}

}  // namespace engine
