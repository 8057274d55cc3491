/*
 * Sorts an item's trigger contacts by tag and reports them through the callbacks stored by Init.
 * The dodge line only reports, so the item stays in play, while the remover and a live penguin
 * also send it back to its pool. Callbacks run before that return, so they still see the item as
 * it was.
 */
#include "round/DropItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "round/Penguin.h"
#include "util/ObjectPool.h"

void DropItem::Init(ferrow::ObjectPool* targetPool, DestroyCallback destroy, ActionCallback hit,
                    ActionCallback dodge) {
    myPool = targetPool;
    destroyCallback = std::move(destroy);
    penguinHitCallback = std::move(hit);
    dodgeCallback = std::move(dodge);
    currentSpeed = 0;
}

void DropItem::DestroyItem() {
    if (myPool) myPool->Push(gameObject());
}

void DropItem::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* o = other->gameObject();
    if (o->CompareTag("CheckDodge")) {
        if (dodgeCallback) dodgeCallback(this, transform()->position());
    } else if (o->CompareTag("ItemDestroyer")) {
        if (destroyCallback) destroyCallback(this, false);
        DestroyItem();
    } else if (o->CompareTag("Penguin")) {
        const Penguin* penguin = o->GetComponent<Penguin>();
        // A dead penguin triggers no callback, and the item stays out of the pool.
        if (!penguin || !penguin->IsLive()) return;
        engine::Vector3 position = transform()->position();
        if (destroyCallback) destroyCallback(this, true);
        if (penguinHitCallback) penguinHitCallback(this, position);
        DestroyItem();
    }
}
