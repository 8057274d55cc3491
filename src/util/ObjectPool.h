#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace ferrow {

// Inactive copies of one template object, reused instead of made and destroyed during play (falling
// items, tiles, effects, floating texts). Pop hands out an inactive copy (the caller activates, parents
// and places it); Push takes one back. Free copies are children of the pool's object, last in first out.
class ObjectPool : public engine::Behaviour {
  public:
    // Wired by the scene before the pool wakes up.
    engine::GameObject* templateItem = nullptr;
    int startCount = 1;

    bool isInit = false;
    std::vector<engine::GameObject*> unusedInstances;  // a stack: the back is the top

    // Makes the first copies once; later calls do nothing and answer true. False without a template.
    bool Init();
    // One more copy of the template (inactive, not parented, not kept); nullptr when there is no template.
    engine::GameObject* CreateInstance();
    // The copy pushed last, or a new one when none is free (nullptr without a template).
    engine::GameObject* Pop();
    // Takes a copy back: deactivated and made a child of the pool. Null is ignored.
    void Push(engine::GameObject* obj);
    // The component T of the copy Pop hands out (still inactive, as Pop leaves it). A copy without one
    // (a pool wired to the wrong template) goes straight back and the error line `missing` + its name is
    // written, so it is neither left in play nor lost; nullptr then, and when there is no copy at all.
    template <class T>
    T* PopWith(std::string_view missing);

    // Room under `place`, where these pools' copies go in play, for the children it has now and every
    // first copy of each pool (null pools are skipped), so that all of them in play at once grow nothing.
    // For an Awake: the pools' counts are wired by then and the build has made the rest of `place`.
    static void ReserveRoomIn(engine::Transform* place, std::initializer_list<const ObjectPool*> pools);

  protected:
    void Awake() override { Init(); }

  private:
    void Keep(engine::GameObject* obj);
    static void ReportMissing(std::string_view missing, const engine::GameObject* obj);
};

template <class T>
T* ObjectPool::PopWith(std::string_view missing) {
    engine::GameObject* obj = Pop();
    if (!obj) return nullptr;
    if (T* component = obj->GetComponent<T>()) return component;
    ReportMissing(missing, obj);
    Push(obj);
    return nullptr;
}

}  // namespace ferrow
