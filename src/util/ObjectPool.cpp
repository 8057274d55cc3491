#include "util/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ferrow {

bool ObjectPool::Init() {
    if (isInit) return true;
    isInit = true;
    if (!templateItem) {
        engine::Log::Error(gameObject()->name() + "[ObjectPool]Prefab is null.");
        return false;
    }
    // Copies take the template's active flag, so they all start inactive.
    templateItem->SetActive(false);
    // Room for twice the first copies, so pushing back what was handed out does not allocate in play.
    unusedInstances.reserve(static_cast<size_t>(std::max(startCount, 8)) * 2);
    for (int i = 0; i < startCount; ++i) {
        engine::GameObject* copy = scene()->Instantiate(templateItem);
        if (!copy) break;
        Keep(copy);
    }
    return true;
}

engine::GameObject* ObjectPool::CreateInstance() {
    if (!Init() || !templateItem) return nullptr;  // the missing template was reported by the first Init
    return scene()->Instantiate(templateItem);
}

engine::GameObject* ObjectPool::Pop() {
    if (unusedInstances.empty()) return CreateInstance();
    engine::GameObject* top = unusedInstances.back();
    unusedInstances.pop_back();
    return top;
}

void ObjectPool::Push(engine::GameObject* obj) {
    if (!obj) {
        engine::Log::Error(gameObject()->name() + "[ObjectPool]Push(). Object is null.");
        return;
    }
    Keep(obj);
}

void ObjectPool::ReserveRoomIn(engine::Transform* place, std::initializer_list<const ObjectPool*> pools) {
    if (!place) return;
    int room = place->childCount();
    for (const ObjectPool* pool : pools)
        if (pool) room += std::max(pool->startCount, 0);
    place->ReserveChildren(room);
}

void ObjectPool::ReportMissing(std::string_view missing, const engine::GameObject* obj) {
    engine::Log::Error(std::string(missing) + obj->name());
}

void ObjectPool::Keep(engine::GameObject* obj) {
    unusedInstances.push_back(obj);
    obj->SetActive(false);
    obj->transform()->SetParent(transform());
}

}  // namespace ferrow
