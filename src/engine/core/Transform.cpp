/*
 * Keeps a tree of transforms in step with its cached world matrices. Setters change local values
 * and mark the transform and its descendants dirty; localToWorldMatrix rebuilds a matrix on the
 * next read, parents first. World-space setters convert into the parent's space and then go
 * through the local ones. Rotation and scale are not cached: each read walks up the parents.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Children are not deleted here; they lose their parent link and become roots.
Transform::~Transform() {
    DetachFromParent();
    for (Transform* c : children) c->parentTransform = nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& s = parentTransform->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Relies on this transform being in its parent's list, which SetParent and DetachFromParent keep
// true.
void Transform::SetAsLastSibling() {
    if (!parentTransform) return;
    auto& s = parentTransform->children;
    s.erase(std::find(s.begin(), s.end(), this));
    s.push_back(this);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parentTransform) return;
    auto& s = parentTransform->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parentTransform = nullptr;
}

void Transform::ReserveChildren(int count) {
    if (count > 0) children.reserve(static_cast<size_t>(count));
}

// A new child joins at the end of the parent's list.
void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    // World values must be read before detaching, since they are computed through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    if (keepWorldPosition) {
        if (newParent) {
            localPos = newParent->InverseTransformPoint(worldPos);
            localRot = (Quaternion::Inverse(newParent->rotation()) * worldRot).normalized();
            Vector3 ps = newParent->lossyScale();
            // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. A zero
            // parent axis gives 0 instead of dividing by zero.
            localScl = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                        ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPos = worldPos;
            localRot = worldRot;
            localScl = worldScale;
        }
    }
    // Marking comes before both notifications, so a handler that reads the matrix gets one built
    // with the new parent.
    MarkDirty();
    OnParentChanged();
    if (owner) owner->OnParentChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPos = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
    localRot = r;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScl = s;
    MarkDirty();
}

void Transform::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(Quaternion worldRotation) {
    SetLocalRotation(parentTransform
                         ? (Quaternion::Inverse(parentTransform->rotation()) * worldRotation).normalized()
                         : worldRotation);
}

// Multiplies scales axis by axis up the chain, ignoring rotations between them.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScl;
    for (const Transform* p = parentTransform; p; p = p->parentTransform) s = Vector3::Scale(s, p->localScl);
    return s;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty) {
        Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
        // The recursive call cleans every ancestor first, so a clean transform never sits below a
        // dirty one, which MarkDirty's early stop depends on.
        world = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        dirty = false;
    }
    return world;
}

void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants, so the walk can stop at one already dirty.
    if (dirty) return;
    dirty = true;
    for (Transform* c : children) c->MarkDirty();
}

}  // namespace engine
