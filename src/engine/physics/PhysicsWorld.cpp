#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene) {
    colliders.reserve(256);
    touching.reserve(256);
    nowTouching.reserve(256);
    began.reserve(64);
    boxes.reserve(256);
}

void PhysicsWorld::Register(Collider* c) {
    if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    // A collider that comes back later starts fresh: its old contacts count as separated.
    touching.erase(std::remove_if(touching.begin(), touching.end(),
                                  [c](const Pair& p) { return p.first == c || p.second == c; }),
                   touching.end());
}

bool PhysicsWorld::WasTouching(const Pair& p) const {
    return std::binary_search(touching.begin(), touching.end(), p);
}

void PhysicsWorld::Step(FramePhase phase) {
    if (phase != FramePhase::Physics) return;
    nowTouching.clear();
    began.clear();
    // Each collider's world box once per step (flattened to the xy plane), then the pairs.
    const size_t n = colliders.size();
    boxes.clear();
    for (Collider* c : colliders) {
        Bounds b = c->worldBounds();
        b.center.z = 0, b.extents.z = 1;
        boxes.push_back(b);
    }
    for (size_t i = 0; i < n; ++i) {
        Collider* a = colliders[i];
        for (size_t j = i + 1; j < n; ++j) {
            Collider* b = colliders[j];
            if (a->group != 0 && a->group == b->group) continue;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!boxes[i].Intersects(boxes[j])) continue;
            Pair p = MakePair(a, b);
            nowTouching.push_back(p);
            if (!WasTouching(p)) began.push_back({a, b, a->life(), b->life()});
        }
    }
    std::sort(nowTouching.begin(), nowTouching.end());
    touching.swap(nowTouching);
    // Handlers may switch objects off (an item going back to its pool), and on again (handed out anew
    // from the pool at once): a side that is no longer live, or is in a new life, hears nothing more of
    // what was found this step.
    for (const Began& c : began) {
        if (!StillSame(c)) continue;
        Deliver(c.a, c.b);
        if (!StillSame(c)) continue;
        Deliver(c.b, c.a);
    }
}

bool PhysicsWorld::StillSame(const Began& c) {
    return c.a->isActiveAndEnabled() && c.b->isActiveAndEnabled() && c.a->life() == c.lifeA &&
           c.b->life() == c.lifeB;
}

void PhysicsWorld::Deliver(Collider* self, Collider* other) {
    const auto& list = self->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(list[i].get()); b && b->isActiveAndEnabled())
            b->OnTriggerEnter(other);
}

}  // namespace engine
