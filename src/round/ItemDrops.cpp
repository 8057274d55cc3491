/*
 * Takes falling items from their pools, wires their callbacks and keeps the live ones in
 * dropItems, the list that Update moves. The DropItem... methods and ChangeAllBombToCoin go
 * through PutIntoPlay, which wraps the creator's destroy handler so that a destroyed item also
 * leaves dropItems. Both replacement methods work in two phases: they walk the live list while
 * gathering old and new items in shared scratch lists, and edit dropItems only afterwards. An item
 * made with isAddList false stays still until someone appends it.
 */
#include "round/ItemDrops.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "round/DropItem_Bomb.h"
#include "round/DropItem_Coin.h"
#include "util/ObjectPool.h"

using engine::Vector3;

// Room for 128 entries in each list means no reallocation during play until a list outgrows that.
void ItemDrops::Awake() {
    dropItems.reserve(128);
    replacedItems.reserve(128);
    newItems.reserve(128);
    ferrow::ObjectPool::ReserveRoomIn(transform(),
                                      {bombItemPool, coinItemPool, rainbowCoinItemPool, fishItemPool});
}

DropItem* ItemDrops::PutIntoPlay(Vector3 startWorldPosition, ferrow::ObjectPool* itemPool,
                                 DropItem::DestroyCallback destroyCallback,
                                 DropItem::ActionCallback hitCallback, DropItem::ActionCallback dodgeCallback,
                                 bool isAddList) {
    // A missing pool or a failed pop gives null; the callbacks are then dropped uncalled, and
    // callers must check the result.
    auto* item =
        itemPool ? itemPool->PopWith<DropItem>("[ItemDrops]PutIntoPlay(). No DropItem on ") : nullptr;
    if (!item) return nullptr;
    engine::GameObject* obj = item->gameObject();
    obj->SetActive(true);
    obj->transform()->SetParent(transform(), true);
    obj->transform()->SetPosition(startWorldPosition);
    obj->transform()->SetLocalScale(Vector3::one());
    // The item leaves the live set right after its creator's destroy handler has run. The wrapper keeps
    // only this manager, so handing it over never allocates.
    item->Init(itemPool, nullptr, std::move(hitCallback), std::move(dodgeCallback));
    item->creatorDestroyCallback = std::move(destroyCallback);
    // Set after Init, which is handed a null destroy handler, so that this wrapper is the one in
    // force.
    item->destroyCallback = [drops = this](DropItem* target, bool isPenguinHit) {
        if (target->creatorDestroyCallback) target->creatorDestroyCallback(target, isPenguinHit);
        drops->DestroyDropItem(target);
    };
    // Callers walking dropItems pass false, since push_back could invalidate their iterators.
    if (isAddList) dropItems.push_back(item);
    return item;
}

DropItem* ItemDrops::DropItemBomb(Vector3 start, DropItem::DestroyCallback destroyCallback,
                                  DropItem::ActionCallback hitCallback,
                                  DropItem::ActionCallback dodgeCallback) {
    return PutIntoPlay(start, bombItemPool, std::move(destroyCallback), std::move(hitCallback),
                       std::move(dodgeCallback), true);
}

DropItem* ItemDrops::DropItemCoin(Vector3 start, DropItem::DestroyCallback destroyCallback,
                                  DropItem::ActionCallback hitCallback,
                                  DropItem::ActionCallback dodgeCallback, int score, bool isAddList) {
    DropItem* item = PutIntoPlay(start, coinItemPool, std::move(destroyCallback), std::move(hitCallback),
                                 std::move(dodgeCallback), isAddList);
    // The cast of a null item gives null too, so an empty pool needs no check of its own here.
    if (auto* coin = dynamic_cast<DropItem_Coin*>(item)) coin->SetScoreAndColor(baseCoinSprite, score);
    return item;
}

DropItem* ItemDrops::DropItemCoin(Vector3 start, DropItem::DestroyCallback destroyCallback,
                                  DropItem::ActionCallback hitCallback,
                                  DropItem::ActionCallback dodgeCallback, int score, engine::Color coinColor,
                                  bool isAddList) {
    DropItem* item = PutIntoPlay(start, coinItemPool, std::move(destroyCallback), std::move(hitCallback),
                                 std::move(dodgeCallback), isAddList);
    if (auto* coin = dynamic_cast<DropItem_Coin*>(item))
        coin->SetScoreAndColor(TintedCoinSprite(score), score, coinColor);
    return item;
}

const engine::Sprite* ItemDrops::TintedCoinSprite(int score) const {
    // The first match wins. Entries without a sprite are skipped, so an unfilled entry, whose
    // score is 0, never claims a coin of score 0.
    for (const MarkedCoinSprite& marked : markedCoinSprites)
        if (marked.sprite && marked.score == score) return marked.sprite;
    return customColorCoinSprite;
}

DropItem* ItemDrops::DropItemRainbowCoin(Vector3 start, DropItem::DestroyCallback destroyCallback,
                                         DropItem::ActionCallback hitCallback,
                                         DropItem::ActionCallback dodgeCallback) {
    return PutIntoPlay(start, rainbowCoinItemPool, std::move(destroyCallback), std::move(hitCallback),
                       std::move(dodgeCallback), true);
}

DropItem* ItemDrops::DropItemFish(Vector3 start, DropItem::DestroyCallback destroyCallback,
                                  DropItem::ActionCallback hitCallback,
                                  DropItem::ActionCallback dodgeCallback) {
    return PutIntoPlay(start, fishItemPool, std::move(destroyCallback), std::move(hitCallback),
                       std::move(dodgeCallback), true);
}

void ItemDrops::Update() {
    if (isPause) return;
    const float dt = engine::Time::deltaTime();
    for (DropItem* item : dropItems) {
        // Speed grows by 10 units per second squared, and the rate scales only the step, not the
        // stored speed, so a change of rate takes effect at once. From rest with dt 0.02 the speed
        // becomes 0.2 and the step 0.004 at rate 1. The target lies one unit below, which caps the
        // fall at one unit per frame.
        item->currentSpeed += 10.0f * dt;
        engine::Transform* t = item->transform();
        Vector3 p = t->position();
        t->SetPosition(
            Vector3::MoveTowards(p, p + Vector3{0, -1, 0}, dt * item->currentSpeed * currentSpeedRate));
    }
}

void ItemDrops::DestroyAllItems() {
    for (DropItem* item : dropItems) item->DestroyItem();
    dropItems.clear();
}

void ItemDrops::DestroyDropItem(DropItem* item) {
    // An item not in the list is ignored, which the replacement relies on: it removes items before
    // their own destroy handling may ask for it again.
    auto it = std::find(dropItems.begin(), dropItems.end(), item);
    if (it != dropItems.end()) dropItems.erase(it);
}

// Replaces the items the checker accepts; a null checker accepts none. Where the creator is null
// or returns null, the old item still goes, without a successor. The creator must make its item
// with isAddList false, or it would be listed twice and moved twice a frame, and must not start
// another replacement, which would clear the scratch lists in use.
void ItemDrops::ChangeAllItemToNewItem(const IsRemoveTarget& itemChecker, const ItemCreator& itemCreator) {
    replacedItems.clear();
    newItems.clear();
    for (size_t i = 0; i < dropItems.size(); ++i) {
        DropItem* item = dropItems[i];
        if (!itemChecker || !itemChecker(item)) continue;
        replacedItems.push_back(item);
        DropItem* created = itemCreator ? itemCreator(item) : nullptr;
        if (!created) continue;
        // The successor keeps the speed already gained instead of starting again from rest.
        created->currentSpeed = item->currentSpeed;
        newItems.push_back(created);
    }
    for (DropItem* old : replacedItems) {
        DestroyDropItem(old);
        old->DestroyItem();
    }
    // Successors join at the end of the list, behind the items that were not replaced.
    for (DropItem* created : newItems) dropItems.push_back(created);
    replacedItems.clear();
    newItems.clear();
}

void ItemDrops::ChangeAllBombToCoin(DropItem::DestroyCallback destroyCallback,
                                    DropItem::ActionCallback hitCallback,
                                    DropItem::ActionCallback dodgeCallback) {
    replacedItems.clear();
    newItems.clear();
    for (DropItem* item : dropItems) {
        if (!dynamic_cast<DropItem_Bomb*>(item)) continue;
        replacedItems.push_back(item);
        // The callbacks are copied, not moved, because each further bomb needs them again.
        DropItem* coin = PutIntoPlay(item->transform()->position(), coinItemPool, destroyCallback,
                                     hitCallback, dodgeCallback, false);
        if (!coin) continue;
        coin->currentSpeed = item->currentSpeed;
        newItems.push_back(coin);
    }
    for (DropItem* bomb : replacedItems) {
        DestroyDropItem(bomb);
        // Bombs go straight back to their pool without DestroyItem, so this path does not itself
        // invoke their destroy callback. A bomb that got no coin is returned as well.
        if (bombItemPool) bombItemPool->Push(bomb->gameObject());
    }
    for (DropItem* coin : newItems) dropItems.push_back(coin);
    replacedItems.clear();
    newItems.clear();
}
