#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() {
    scene()->System<PhysicsWorld>().Register(this);
}
void Collider::OnDisable() {
    scene()->System<PhysicsWorld>().Unregister(this);
}

}  // namespace engine
