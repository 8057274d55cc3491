#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform)
    : ownerScene(scene), objectName(std::move(name)), transformPtr(std::move(transform)) {}

GameObject::~GameObject() {
    // Components go first (they may still look at the transform), newest first.
    while (!componentList.empty()) componentList.pop_back();
}

void GameObject::AttachComponent(Component* component) {
    component->owner = this;
    if (auto* b = dynamic_cast<Behaviour*>(component)) ownerScene->RegisterBehaviour(b);
    ownerScene->OnComponentAdded(component);
}

void GameObject::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    RefreshHierarchy();
}

void GameObject::OnParentChanged() {
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    Transform* p = transformPtr->parent();
    bool active = isActiveSelf && !destroyed && (!p || p->gameObject()->activeInHierarchy());
    if (active == isActiveInHierarchy) return;  // then nothing below changes either
    Scene::HookScope hooks(*ownerScene);
    isActiveInHierarchy = active;
    for (size_t i = 0; i < componentList.size(); ++i) {
        Component* c = componentList[i].get();
        if (!isActiveInHierarchy)
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
        c->UpdateLive();
    }
    // The children as they are now: a hook may move one away (a pooled effect going home in OnDisable),
    // destroy or switch one, and the walk must neither skip the next nor visit one twice. Each child
    // looks at its own parent again, so one that left is left as its new place says.
    std::vector<GameObject*>& walk = ownerScene->walk;
    const size_t base = walk.size();
    for (int i = 0; i < transformPtr->childCount(); ++i)
        walk.push_back(transformPtr->GetChild(i)->gameObject());
    const size_t end = walk.size();
    for (size_t i = base; i < end; ++i) walk[i]->RefreshHierarchy();
    walk.resize(base);
}

}  // namespace engine
