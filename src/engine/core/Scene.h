#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Behaviour;

// Every live scene object, the routines of their behaviours and the engine systems, stepped one logic
// frame at a time. Scenes loaded additively by name all live in this one world.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // An object whose transform is of a special kind (a rect transform for UI).
    template <class TTransform>
    GameObject* CreateObjectWith(std::string name, Transform* parent = nullptr);

    // A template object: built now by the builder, kept inactive, copied by Instantiate with the same
    // builder.
    GameObject* CreateTemplate(GameObject::Builder builder, Transform* parent = nullptr);
    // A copy of the original made by its builder, with the original's name, active flag and local
    // transform; nullptr (and an error line) when the original has no builder.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

    // Deactivates the object at once; it is deleted at the end of the frame.
    void Destroy(GameObject* object);

    // While a build scope lives, Awake and OnEnable of added components wait until it ends, so a
    // builder can wire its components' fields before they wake up.
    class BuildScope {
      public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene;
        size_t first;  // where this scope's components begin in the pending list
    };

    // One logic frame of dt seconds: input, physics, pointer events, Start and Update, routines,
    // LateUpdate, clean-up. Rendering is the caller's.
    void Step(float dt);

    RoutineScheduler& routines() { return scheduler; }

    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objectList; }

    // Names of the scenes loaded into this world (the first scene, "main", ...).
    bool IsLoaded(std::string_view name) const;
    void MarkLoaded(std::string name) { loadedNames.push_back(std::move(name)); }

  private:
    friend class Component;
    friend class GameObject;
    friend class Behaviour;
    GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void OnComponentAdded(Component* component);
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void CleanUpDestroyed();
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    std::vector<std::unique_ptr<GameObject>> objectList;
    std::vector<Behaviour*> behaviours;  // creation order; removed entries are null until clean-up
    std::vector<Component*> pendingAwake;
    std::vector<std::pair<const void*, std::unique_ptr<SceneSystem>>> systems;
    std::vector<std::string> loadedNames;
    RoutineScheduler scheduler;
    int buildDepth = 0;
    bool hasDestroyed = false;
    bool inStep = false;
};

template <class TTransform>
GameObject* Scene::CreateObjectWith(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name), nullptr);
    object->transformPtr = std::make_unique<TTransform>(object.get());
    return Adopt(std::move(object), parent);
}

template <class T>
T& Scene::System() {
    if (T* s = FindSystem<T>()) return *s;
    auto created = std::make_unique<T>(*this);
    T* raw = created.get();
    systems.emplace_back(TypeKey<T>(), std::move(created));
    return *raw;
}

template <class T>
T* Scene::FindSystem() const {
    for (const auto& [key, system] : systems)
        if (key == TypeKey<T>()) return static_cast<T*>(system.get());
    return nullptr;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objectList) {
        if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
