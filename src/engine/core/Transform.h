#pragma once
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. The world matrix is cached
// and recomputed only after a change to this transform or one of its parents.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner(owner) {}
    virtual ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner; }
    Transform* parent() const { return parentTransform; }
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children[static_cast<size_t>(index)]; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Makes this a child of newParent (nullptr: a root). With keepWorldPosition the object stays where
    // it is in the world; otherwise its local values are kept and it moves with the new parent.
    void SetParent(Transform* newParent, bool keepWorldPosition = true);
    // Room for `count` children in all, so objects moved under this one later (pooled copies put into
    // play) join it without growing its list. The children and their order stay as they are.
    void ReserveChildren(int count);

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion r);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return localToWorldMatrix().GetColumn3(3); }
    void SetPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }

  protected:
    // Called after the parent changed (a rect transform lays itself out again).
    virtual void OnParentChanged() {}
    void MarkDirty();

  private:
    friend class GameObject;
    void DetachFromParent();

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl = Vector3::one();
    mutable Matrix4x4 world;
    mutable bool dirty = true;
};

}  // namespace engine
