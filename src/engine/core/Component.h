#pragma once

namespace engine {

class GameObject;
class Transform;
class Scene;

// A piece of an object's behaviour or look. Lifecycle calls come from the object and the scene:
// Awake once when added (at the end of the build when added during one), OnEnable / OnDisable whenever
// it becomes active and enabled or stops being so, OnDestroy before it is deleted. A component that woke
// gets OnDisable (if it was live) and OnDestroy exactly once before its memory goes, whether its object
// is destroyed, its scene unloaded or the whole scene torn down.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    Scene* scene() const;
    template <class T>
    T* GetComponent() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

  protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // For the engine's own components (colliders, pointer handlers): joining the scene's systems just
    // before OnEnable and leaving them just after OnDisable, so a subclass's OnEnable / OnDisable cannot
    // forget to.
    virtual void JoinSystems() {}
    virtual void LeaveSystems() {}

  private:
    friend class GameObject;
    friend class Scene;
    void RunAwake();
    void UpdateLive();  // calls OnEnable / OnDisable when live-ness changed

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool isAwake = false;
    bool isLive = false;  // OnEnable has run without a matching OnDisable
};

}  // namespace engine
