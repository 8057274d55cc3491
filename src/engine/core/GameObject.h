/*
 * Ties a transform and a list of components into one node of the scene's tree. Components are
 * owned here, while parent and child links are read from the transform, so the searches below walk
 * transforms and step back to their objects. Changes to the active flag or the parent go through
 * RefreshHierarchy, which updates the cached hierarchy state, tells the components and then
 * descends to the children.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: name, tag, active flag, one transform and its components.
// Objects are made and owned by their Scene (Scene::CreateObject) and never deleted by anyone else.
class GameObject {
  public:
    // Builds a copy of a template (see Scene::Instantiate): makes the object tree, returns its root.
    using Builder = std::function<GameObject*(Scene&, Transform* parent)>;

    GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return objectName; }
    void SetName(std::string n) { objectName = std::move(n); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string t) { objectTag = std::move(t); }
    bool CompareTag(std::string_view t) const { return objectTag == t; }

    Transform* transform() const { return transformPtr.get(); }
    template <class T>
    T* transformAs() const {
        // Null when the object's transform is not a T.
        return dynamic_cast<T*>(transformPtr.get());
    }
    Scene* scene() const { return ownerScene; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    // Deactivating stops the routines of every behaviour in the subtree and calls their OnDisable.
    void SetActive(bool value);
    bool isDestroyed() const { return destroyed; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    const Builder& builder() const { return templateBuilder; }
    void SetBuilder(Builder b) { templateBuilder = std::move(b); }

  private:
    friend class Transform;
    friend class Scene;
    void AttachComponent(Component* component);
    void OnParentChanged();
    void RefreshHierarchy();

    Scene* ownerScene;
    std::string objectName;
    std::string objectTag = "Untagged";
    std::unique_ptr<Transform> transformPtr;
    std::vector<std::unique_ptr<Component>> componentList;
    Builder templateBuilder;
    int sceneId = 0;  // the scene it was made under (see Scene::LoadScope); 0: none
    bool isActiveSelf = true;
    // Cached: true when the object's own flag is set, it is not destroyed and its parent's cached
    // value is true. A parent must therefore be refreshed before its children.
    bool isActiveInHierarchy = true;
    bool destroyed = false;
    bool destroyTold = false;  // its components' OnDestroy has run
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // Stored before it is attached, so code run by AttachComponent can already find it through
    // GetComponent. Later growth of the list moves only the owning pointers, so the raw pointer
    // stays valid.
    componentList.push_back(std::move(component));
    AttachComponent(raw);
    return raw;
}

// Returns the first match in the order added. The cast accepts any class type, so T may also be an
// interface that a component implements beside Component.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : componentList)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Searches depth first: this object, then the whole subtree of child 0 before child 1. Unless
// includeInactive is set, an inactive object ends the search of its branch.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !isActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transformPtr->childCount(); ++i)
        if (T* t = transformPtr->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Matches are appended and `out` is never cleared, so a caller reusing a vector must empty it
    // first.
    if (!includeInactive && !isActiveInHierarchy) return;
    for (const auto& c : componentList)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < transformPtr->childCount(); ++i)
        transformPtr->GetChild(i)->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

// The search starts at this object itself and ignores active state on the way up to the root.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transformPtr.get(); t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// Defined here because the body needs the full GameObject, which Component.h only declares
// forward; code calling it must include this header.
template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace engine
