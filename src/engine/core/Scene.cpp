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
}

Scene::~Scene() {
    // Objects go while the scheduler and the systems still exist: their components unregister themselves.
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
    // The whole subtree is marked first; deleting (outside a step) waits until nothing walks it any more.
    auto mark = [this](auto& self, GameObject* o) -> void {
        if (o->destroyed) return;
        o->destroyed = true;
        hasDestroyed = true;
        o->RefreshHierarchy();
        for (int i = 0; i < o->transform()->childCount(); ++i)
            self(self, o->transform()->GetChild(i)->gameObject());
    };
    mark(mark, object);
    if (!inStep) CleanUpDestroyed();
}

Scene::BuildScope::BuildScope(Scene& s) : scene(s), first(s.pendingAwake.size()) {
    ++scene.buildDepth;
}

Scene::BuildScope::~BuildScope() {
    if (--scene.buildDepth > 0) return;
    // Awake of everything this scope built, in order, then OnEnable of what is active. The scope is closed
    // while they run, so what an Awake builds (a pool's first copies) wakes at once in its own scope and
    // the rest of this list waits its turn; what it built is taken off the end of the list again.
    auto& pending = scene.pendingAwake;
    const size_t end = pending.size();
    for (size_t i = first; i < end; ++i) pending[i]->RunAwake();
    for (size_t i = first; i < end; ++i) pending[i]->UpdateLive();
    pending.resize(first);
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
    auto it = std::find(behaviours.begin(), behaviours.end(), behaviour);
    if (it == behaviours.end()) return;
    if (inStep)
        *it = nullptr;  // the frame walks the list by index; the hole goes at clean-up
    else
        behaviours.erase(it);
}

void Scene::Step(float dt) {
    Time::BeginFrame(dt);
    inStep = true;
    Input::BeginFrame();
    for (size_t i = 0; i < systems.size(); ++i) systems[i].second->Step(FramePhase::Physics);
    for (size_t i = 0; i < systems.size(); ++i) systems[i].second->Step(FramePhase::Pointer);

    // Behaviours made during this frame take part from the next one.
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isLive && !b->hasStarted) {
            b->hasStarted = true;
            b->Start();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isLive && b->hasStarted) b->Update();
    }
    scheduler.ResumePass();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->isLive && b->hasStarted) b->LateUpdate();
    }
    inStep = false;
    CleanUpDestroyed();
}

void Scene::CleanUpDestroyed() {
    behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), nullptr), behaviours.end());
    if (!hasDestroyed) return;
    hasDestroyed = false;
    for (auto& o : objectList)
        if (o->destroyed)
            for (auto& c : o->componentList) c->OnDestroy();
    // Take them out of the list first, so nothing deleted is reachable while it is being deleted.
    std::vector<std::unique_ptr<GameObject>> dead;
    for (auto& o : objectList)
        if (o->destroyed) dead.push_back(std::move(o));
    objectList.erase(std::remove(objectList.begin(), objectList.end(), nullptr), objectList.end());
    dead.clear();
    behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), nullptr), behaviours.end());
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
