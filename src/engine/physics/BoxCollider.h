#pragma once
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space (size and centre offset, in local units), carried into the world
// with the object's transform; a rotated box reports the box around its turned corners.
class BoxCollider : public Collider {
  public:
    Vector3 size{1, 1, 1};
    Vector3 center{0, 0, 0};

    Bounds worldBounds() const override;
};

}  // namespace engine
