#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "round/DropItem.h"

namespace ferrow {
class ObjectPool;
}

// Puts falling items into play from their pools, moves every live item down each frame, pauses them,
// clears them at the end of a round and replaces them in place (the fish turns them all into gold).
class ItemDrops : public engine::Behaviour {
  public:
    using IsRemoveTarget = std::function<bool(DropItem* targetItem)>;
    using ItemCreator = std::function<DropItem*(DropItem* targetItem)>;

    ferrow::ObjectPool* bombItemPool = nullptr;
    ferrow::ObjectPool* coinItemPool = nullptr;
    ferrow::ObjectPool* rainbowCoinItemPool = nullptr;
    ferrow::ObjectPool* fishItemPool = nullptr;
    const engine::Sprite* baseCoinSprite = nullptr;
    const engine::Sprite* customColorCoinSprite = nullptr;
    // A tinted coin of one of these values is drawn with its own picture, whose emblem tells the value
    // apart without its colour; any other value falls back to customColorCoinSprite. The tint stays.
    struct MarkedCoinSprite {
        int score = 0;
        const engine::Sprite* sprite = nullptr;
    };
    std::array<MarkedCoinSprite, 4> markedCoinSprites{};
    std::vector<DropItem*> dropItems;  // the live items, in the order they came into play
    bool isPause = false;
    float currentSpeedRate = 1;

    DropItem* DropItemBomb(engine::Vector3 startWorldPosition, DropItem::DestroyCallback destroyCallback,
                           DropItem::ActionCallback hitCallback, DropItem::ActionCallback dodgeCallback);
    DropItem* DropItemCoin(engine::Vector3 startWorldPosition, DropItem::DestroyCallback destroyCallback,
                           DropItem::ActionCallback hitCallback, DropItem::ActionCallback dodgeCallback,
                           int score, bool isAddList);
    DropItem* DropItemCoin(engine::Vector3 startWorldPosition, DropItem::DestroyCallback destroyCallback,
                           DropItem::ActionCallback hitCallback, DropItem::ActionCallback dodgeCallback,
                           int score, engine::Color coinColor, bool isAddList);
    DropItem* DropItemRainbowCoin(engine::Vector3 startWorldPosition,
                                  DropItem::DestroyCallback destroyCallback,
                                  DropItem::ActionCallback hitCallback,
                                  DropItem::ActionCallback dodgeCallback);
    DropItem* DropItemFish(engine::Vector3 startWorldPosition, DropItem::DestroyCallback destroyCallback,
                           DropItem::ActionCallback hitCallback, DropItem::ActionCallback dodgeCallback);

    void SetSpeedRate(float speedRate) { currentSpeedRate = speedRate; }
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }
    void DestroyAllItems();
    void ChangeAllItemToNewItem(const IsRemoveTarget& itemChecker, const ItemCreator& itemCreator);
    void ChangeAllBombToCoin(DropItem::DestroyCallback destroyCallback, DropItem::ActionCallback hitCallback,
                             DropItem::ActionCallback dodgeCallback);

    // The fall step.
    void Update() override;

  protected:
    void Awake() override;

  private:
    DropItem* PutIntoPlay(engine::Vector3 startWorldPosition, ferrow::ObjectPool* itemPool,
                          DropItem::DestroyCallback destroyCallback, DropItem::ActionCallback hitCallback,
                          DropItem::ActionCallback dodgeCallback, bool isAddList);
    void DestroyDropItem(DropItem* item);
    const engine::Sprite* TintedCoinSprite(int score) const;

    std::vector<DropItem*> replacedItems;  // scratch lists of the replacement, kept to avoid allocation
    std::vector<DropItem*> newItems;
};
