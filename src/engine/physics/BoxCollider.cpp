/*
 * Turns the local box into the axis-aligned world bounds that the physics step tests for overlap.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider::worldBounds() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 h = size * 0.5f;
    Vector3 first = m.MultiplyPoint(center + Vector3{-h.x, -h.y, 0});
    Vector3 mn = first, mx = first;
    // With the first corner these make four, all at the centre's z, so size.z has no effect on the
    // result.
    const Vector3 corners[3] = {{h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}};
    for (const Vector3& c : corners) {
        Vector3 p = m.MultiplyPoint(center + c);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace engine
