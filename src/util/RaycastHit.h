#pragma once
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace ferrow {

// What a ray met: the object hit (by its transform) and the point where the ray touched it.
struct RaycastHit {
    engine::Transform* transform = nullptr;
    engine::Vector3 point;
};

}  // namespace ferrow
