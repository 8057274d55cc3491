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

    // Deactivates the object and everything below it at once (OnDisable, children first); OnDestroy and
    // the delete follow at the end of the frame, or outside a frame as soon as no hook is running. Safe
    // from any hook: what a hook destroys is queued and drained by the same clean-up.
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

    // While a load scope lives, the objects made belong to the named scene, so Unload finds them again.
    class LoadScope {
      public:
        LoadScope(Scene& s, std::string_view name);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

      private:
        Scene& scene;
        int previous;
    };

    // One logic frame of dt seconds: input, physics, pointer events, Start and Update, routines,
    // LateUpdate, clean-up. Rendering is the caller's.
    void Step(float dt);
    // The program ends after the last frame: every live behaviour hears OnApplicationQuit, in creation
    // order. The scene itself goes later, when its owner lets it go.
    void Quit();
    // The step of the frame now running (Between outside Step): what a handler may ask to know whether a
    // tap (Pointer) or a key read in an Update called it.
    FrameStage stage() const { return currentStage; }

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
    void MarkLoaded(std::string name) {
        loadedNames.push_back(std::move(name));
        ++loads;
    }
    // Scenes loaded so far: it changes when a load has added objects.
    std::size_t loadCount() const { return loads; }
    // Destroys every root object made under the named scene's load scope (and what hangs below them),
    // as Destroy does, and forgets the name. False when no scene of that name is loaded.
    bool Unload(std::string_view name);

  private:
    friend class Component;
    friend class GameObject;
    friend class Behaviour;
    // Held while the engine calls out to game code (a hook, a frame, a routine's step): nothing is deleted
    // until the outermost one ends, so no hook ever returns into freed memory.
    class HookScope {
      public:
        explicit HookScope(Scene& s) : scene(s) { ++scene.hookDepth; }
        ~HookScope() {
            if (--scene.hookDepth == 0) scene.Settle();
        }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

      private:
        Scene& scene;
    };
    // Says which step of a frame runs; the stage before the frame comes back when it ends.
    class StageScope {
      public:
        explicit StageScope(Scene& s) : scene(s), before(s.currentStage) {}
        ~StageScope() { scene.currentStage = before; }
        void Enter(FrameStage stage) { scene.currentStage = stage; }
        StageScope(const StageScope&) = delete;
        StageScope& operator=(const StageScope&) = delete;

      private:
        Scene& scene;
        FrameStage before;
    };
    GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void OnComponentAdded(Component* component);
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    // Deletes what was destroyed once nothing is walking the scene.
    void Settle();
    void CleanUpDestroyed();
    // Appends the object's subtree to the walk, children before parents: the live part of it, or the
    // destroyed part not yet told.
    void CollectSubtree(GameObject* object, bool destroyedOnes);
    bool DestroyOrphans();
    bool TellDestroyed();
    int SceneIdOf(std::string_view name);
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
    std::size_t loads = 0;
    std::vector<std::string> sceneNames;  // scenes objects were made under; an object keeps the index + 1
    // Scratch for walks that run hooks: each walk copies the objects it will visit to the end and takes
    // them off again when done, so hooks that change the hierarchy cannot make it skip or repeat one.
    std::vector<GameObject*> walk;
    std::vector<std::unique_ptr<GameObject>> dead;  // reused by the clean-up
    RoutineScheduler scheduler;
    int buildDepth = 0;
    int hookDepth = 0;
    FrameStage currentStage = FrameStage::Between;
    int loadingScene = 0;
    bool hasDestroyed = false;
    bool cleaning = false;
    bool tearingDown = false;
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
