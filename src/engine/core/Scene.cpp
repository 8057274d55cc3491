#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene() {
    objectList.reserve(256);
    behaviours.reserve(256);
    walk.reserve(256);
    dead.reserve(64);
}

Scene::~Scene() {
    // Every component hears its last hooks, children first, while all of the scene and its systems are
    // still there; only then does memory go.
    tearingDown = true;
    CleanUpDestroyed();
    objectList.clear();
    systems.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name), nullptr);
    object->transformPtr = std::make_unique<Transform>(object.get());
    return Adopt(std::move(object), parent);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    raw->sceneId = loadingScene;
    objectList.push_back(std::move(object));
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

GameObject* Scene::CreateTemplate(GameObject::Builder builder, Transform* parent) {
    if (!builder) return nullptr;
    BuildScope scope(*this);
    GameObject* root = builder(*this, parent);
    if (!root) return nullptr;
    root->SetBuilder(std::move(builder));
    root->SetActive(false);
    return root;
}

GameObject* Scene::Instantiate(GameObject* original, Transform* parent) {
    if (!original || !original->builder()) {
        Log::Error("[Scene]Instantiate(). No builder for " +
                   (original ? original->name() : std::string("null")));
        return nullptr;
    }
    BuildScope scope(*this);
    GameObject* copy = original->builder()(*this, parent);
    if (!copy) return nullptr;
    copy->SetBuilder(original->builder());
    copy->SetName(original->name());
    Transform* from = original->transform();
    Transform* to = copy->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    copy->SetActive(original->activeSelf());
    return copy;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed) return;
    HookScope hooks(*this);
    // The subtree as it is now, children before parents: all of it is marked first, then each one is
    // switched off (OnDisable), so a hook that moves or destroys one of them cannot disturb the walk.
    const size_t base = walk.size();
    CollectSubtree(object, false);
    const size_t end = walk.size();
    for (size_t i = base; i < end; ++i) walk[i]->destroyed = true;
    hasDestroyed = true;
    for (size_t i = base; i < end; ++i) walk[i]->RefreshHierarchy();
    walk.resize(base);
}

void Scene::CollectSubtree(GameObject* object, bool destroyedOnes) {
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->destroyed == destroyedOnes && !child->destroyTold) CollectSubtree(child, destroyedOnes);
    }
    walk.push_back(object);
}

Scene::BuildScope::BuildScope(Scene& s) : scene(s), first(s.pendingAwake.size()) {
    ++scene.buildDepth;
}

Scene::BuildScope::~BuildScope() {
    if (--scene.buildDepth > 0) return;
    // Awake of everything this scope built, in order, then OnEnable of what is active. The scope is closed
    // while they run, so what an Awake builds (a pool's first copies) wakes at once in its own scope and
    // the rest of this list waits its turn; what it built is taken off the end of the list again. What a
    // hook destroys meanwhile stays in memory until the list is through.
    HookScope hooks(scene);
    auto& pending = scene.pendingAwake;
    const size_t end = pending.size();
    for (size_t i = first; i < end; ++i) pending[i]->RunAwake();
    for (size_t i = first; i < end; ++i) pending[i]->UpdateLive();
    pending.resize(first);
}

Scene::LoadScope::LoadScope(Scene& s, std::string_view name) : scene(s), previous(s.loadingScene) {
    scene.loadingScene = scene.SceneIdOf(name);
}

Scene::LoadScope::~LoadScope() {
    scene.loadingScene = previous;
}

int Scene::SceneIdOf(std::string_view name) {
    auto it = std::find(sceneNames.begin(), sceneNames.end(), name);
    if (it == sceneNames.end()) it = sceneNames.insert(sceneNames.end(), std::string(name));
    return static_cast<int>(it - sceneNames.begin()) + 1;
}

bool Scene::Unload(std::string_view name) {
    auto loaded = std::find(loadedNames.begin(), loadedNames.end(), name);
    if (loaded == loadedNames.end()) return false;
    loadedNames.erase(loaded);
    HookScope hooks(*this);
    const int id = SceneIdOf(name);
    for (size_t i = 0; i < objectList.size(); ++i) {
        GameObject* o = objectList[i].get();
        if (o->sceneId == id && !o->transform()->parent()) Destroy(o);
    }
    return true;
}

void Scene::OnComponentAdded(Component* component) {
    if (buildDepth > 0) {
        pendingAwake.push_back(component);
        return;
    }
    component->RunAwake();
    component->UpdateLive();
}

void Scene::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->registered = true;
    behaviours.push_back(behaviour);
}

void Scene::UnregisterBehaviour(Behaviour* behaviour) {
    if (!behaviour->registered) return;
    behaviour->registered = false;
    // The frame walks the list by index; the hole goes at the end of the clean-up.
    auto it = std::find(behaviours.begin(), behaviours.end(), behaviour);
    if (it != behaviours.end()) *it = nullptr;
}

void Scene::Step(float dt) {
    Time::BeginFrame(dt);
    HookScope frame(*this);  // what is destroyed during the frame goes at its end
    StageScope stage(*this);
    stage.Enter(FrameStage::Input);
    Input::BeginFrame();
    stage.Enter(FrameStage::Physics);
    for (size_t i = 0; i < systems.size(); ++i) systems[i].second->Step(FramePhase::Physics);
    stage.Enter(FrameStage::Pointer);
    for (size_t i = 0; i < systems.size(); ++i) systems[i].second->Step(FramePhase::Pointer);

    // Behaviours made during this frame take part from the next one.
    const size_t count = behaviours.size();
    stage.Enter(FrameStage::Start);
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isLive && !b->hasStarted) {
            b->hasStarted = true;
            b->Start();
        }
    }
    stage.Enter(FrameStage::Update);
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isLive && b->hasStarted) b->Update();
    }
    stage.Enter(FrameStage::Routines);
    scheduler.ResumePass();
    stage.Enter(FrameStage::LateUpdate);
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isLive && b->hasStarted) b->LateUpdate();
    }
}

void Scene::Quit() {
    HookScope quitting(*this);
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isLive) b->OnApplicationQuit();
    }
}

void Scene::Settle() {
    if (hasDestroyed && hookDepth == 0 && buildDepth == 0 && !cleaning) CleanUpDestroyed();
}

void Scene::CleanUpDestroyed() {
    if (cleaning) return;  // a hook destroyed something: the drain below picks it up
    cleaning = true;
    // Drained until nothing new is destroyed: OnDestroy hooks may destroy further objects, hang live ones
    // under the dead or (while the scene is torn down) make new ones. Nothing is freed until all is told.
    constexpr int MaxRounds = 64;
    int round = 0;
    for (; round < MaxRounds; ++round) {
        hasDestroyed = false;
        if (tearingDown)
            for (size_t i = 0; i < objectList.size(); ++i)
                if (!objectList[i]->transform()->parent()) Destroy(objectList[i].get());
        bool changed = DestroyOrphans();
        changed = TellDestroyed() || changed;
        if (!changed && !hasDestroyed) break;
    }
    if (round == MaxRounds) Log::Error("[Scene]CleanUpDestroyed(). Hooks keep destroying and making objects");
    // Out of the list first, so nothing deleted is reachable while it is being deleted.
    for (auto& o : objectList)
        if (o->destroyed) dead.push_back(std::move(o));
    objectList.erase(std::remove(objectList.begin(), objectList.end(), nullptr), objectList.end());
    dead.clear();
    behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), nullptr), behaviours.end());
    cleaning = false;
}

bool Scene::DestroyOrphans() {
    // A live object that a hook hung under a destroyed one since goes with it, as it would have then.
    bool any = false;
    for (size_t i = 0; i < objectList.size(); ++i) {
        GameObject* o = objectList[i].get();
        Transform* p = o->transform()->parent();
        if (!o->destroyed && p && p->gameObject()->destroyed) {
            Destroy(o);
            any = true;
        }
    }
    return any;
}

bool Scene::TellDestroyed() {
    // OnDestroy of everything destroyed and not told yet, children before parents.
    const size_t base = walk.size();
    for (size_t i = 0; i < objectList.size(); ++i) {
        GameObject* o = objectList[i].get();
        Transform* p = o->transform()->parent();
        bool top = !p || !p->gameObject()->destroyed || p->gameObject()->destroyTold;
        if (o->destroyed && !o->destroyTold && top) CollectSubtree(o, true);
    }
    const size_t end = walk.size();
    size_t told = 0;
    for (size_t i = base; i < end; ++i) {
        GameObject* o = walk[i];
        if (o->destroyTold) continue;
        o->destroyTold = true;
        ++told;
        for (size_t c = 0; c < o->componentList.size(); ++c) {
            Component* component = o->componentList[c].get();
            if (component->isAwake) component->OnDestroy();
        }
    }
    walk.resize(base);
    return told > 0;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objectList)
        if (!o->destroyed && o->name() == name) return o.get();
    return nullptr;
}

bool Scene::IsLoaded(std::string_view name) const {
    return std::find(loadedNames.begin(), loadedNames.end(), name) != loadedNames.end();
}

}  // namespace engine
