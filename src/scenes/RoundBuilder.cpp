#include "scenes/RoundBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "round/Board.h"
#include "round/DropItem_Bomb.h"
#include "round/DropItem_Coin.h"
#include "round/DropItem_Fish.h"
#include "round/DropItem_RainbowCoin.h"
#include "round/EffectAnimation.h"
#include "round/FeatherWings.h"
#include "round/ItemDrops.h"
#include "round/Penguin.h"
#include "round/ShowAddScoreEffect.h"
#include "round/Tile.h"
#include "round/Tiles.h"
#include "scenes/ScoreTextTemplate.h"
#include "util/ObjectPool.h"

using engine::GameObject;
using engine::Scene;
using engine::SpriteLibrary;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drawing order within the world: background < items < tiles < penguin effects < penguin < effects.
// Items fall behind the floor and behind the penguin: one it misses (or one still falling after the
// round is lost) passes behind its body and behind the ice instead of across them.
enum SortOrder {
    ItemWingOrder = 4,
    ItemOrder = 5,
    TileOrder = 10,
    TileWarningOrder = 11,
    BehindPenguin = 19,
    PenguinOrder = 20,
    OverPenguin = 21,
    EffectOrder = 40
};
constexpr int ItemGroup = 1;  // falling items never report contacts with each other

engine::SpriteRenderer* AddSprite(Scene& scene, Transform* parent, const char* name, const char* sprite,
                                  Vector2 size, int order, Vector3 local = {}) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(local);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(SpriteLibrary::Get(sprite, size));
    r->SetSortingOrder(order);
    return r;
}

ferrow::ObjectPool* MakePool(Scene& scene, Transform* parent, const char* name, int startCount,
                             GameObject::Builder builder) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* pool = o->AddComponent<ferrow::ObjectPool>();
    pool->templateItem = scene.CreateTemplate(std::move(builder), o->transform());
    pool->startCount = startCount;
    return pool;
}

// The wings an item wears while Feather slows the fall, behind it, their roots tucked under its sides
// (`halfWidth` from its centre); each beats about its root.
void AddFeatherWings(Scene& s, GameObject* item, const ItemDrops* items, float halfWidth) {
    auto* wings = item->AddComponent<FeatherWings>();
    wings->itemDrops = items;
    wings->wings = s.CreateObject("FeatherWings", item->transform());
    // item_feather_wing is a left wing whose root lies 0.45 right of and 0.15 below its picture's centre
    // (at this size): tips stay inside the field even for an item in an outer lane.
    const Vector2 wingSize{1.0f, 0.73f};
    for (float side : {-1.0f, 1.0f}) {
        GameObject* joint = s.CreateObject(side < 0 ? "LeftJoint" : "RightJoint", wings->wings->transform());
        joint->transform()->SetLocalPosition({side * halfWidth, 0.05f, 0});
        engine::SpriteRenderer* wing = AddSprite(s, joint->transform(), "Wing", "item_feather_wing", wingSize,
                                                 ItemWingOrder, {side * 0.45f, 0.15f, 0});
        wing->SetFlipX(side > 0);
        (side < 0 ? wings->leftJoint : wings->rightJoint) = joint->transform();
    }
    wings->wings->SetActive(false);
}

template <class Item>
GameObject::Builder ItemBuilder(const char* name, const char* sprite, Vector2 size, Vector3 box,
                                const ItemDrops* items) {
    return [=](Scene& s, Transform* parent) {
        GameObject* o = s.CreateObject(name, parent);
        auto* item = o->AddComponent<Item>();
        auto* collider = o->AddComponent<engine::BoxCollider>();
        collider->size = box;
        collider->group = ItemGroup;
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(SpriteLibrary::Get(sprite, size));
        r->SetSortingOrder(ItemOrder);
        if constexpr (std::is_same_v<Item, DropItem_Coin>) item->coinSpriteRenderer = r;
        AddFeatherWings(s, o, items, box.x * 0.35f);
        return o;
    };
}

GameObject::Builder EffectBuilder(const char* name, const char* frameName, Vector2 size,
                                  const bool* pauseFlag) {
    return [=](Scene& s, Transform* parent) {
        GameObject* o = s.CreateObject(name, parent);
        auto* anim = o->AddComponent<EffectAnimation>();
        anim->target = AddSprite(s, o->transform(), "Frames", (std::string(frameName) + "_0").c_str(), size,
                                 EffectOrder);
        for (int i = 0; i < 4; ++i)
            anim->frames.push_back(
                SpriteLibrary::Get(std::string(frameName) + "_" + std::to_string(i), size));
        anim->duration = 2;
        anim->pauseFlag = pauseFlag;
        return o;
    };
}

}  // namespace

RoundObjects BuildRound(Scene& scene, Transform* parent, Transform* scoreParent) {
    Scene::BuildScope build(scene);
    RoundObjects out;

    GameObject* boardObject = scene.CreateObject("Board", parent);
    Board* board = out.board = boardObject->AddComponent<Board>();
    GameObject* pools = scene.CreateObject("Pools", parent);

    // The floor row, with the dodge line just under the penguin's feet and the remover far enough below
    // the floor that an item has left the view whole before it is taken away.
    GameObject* tilesObject = scene.CreateObject("Tiles", boardObject->transform());
    Tiles* tiles = out.tiles = tilesObject->AddComponent<Tiles>();
    tiles->tilePool = MakePool(scene, pools->transform(), "TilePool", 6, [](Scene& s, Transform* p) {
        GameObject* o = s.CreateObject("Tile", p);
        Tile* tile = o->AddComponent<Tile>();
        AddSprite(s, o->transform(), "Ice", "tile_ice", {Tile::PixelSize.x, Tile::PixelSize.y}, TileOrder);
        tile->dropWarning = AddSprite(s, o->transform(), "DropWarning", "tile_crack",
                                      {Tile::PixelSize.x, Tile::PixelSize.y}, TileWarningOrder)
                                ->gameObject();
        tile->dropWarning->SetActive(false);
        return o;
    });
    const float rowMiddle = Tile::PixelSize.x * (BoardDefinitions::TileCount - 1) * 0.5f;
    const float rowWidth = Tile::PixelSize.x * BoardDefinitions::TileCount;
    GameObject* dodge = scene.CreateObject("DodgeLine", tilesObject->transform());
    dodge->SetTag("CheckDodge");
    dodge->transform()->SetLocalPosition({rowMiddle, 0.5f, 0});
    out.dodgeLine = dodge->AddComponent<engine::BoxCollider>();
    out.dodgeLine->size = {rowWidth + 4, 0.2f, 1};
    GameObject* remover = scene.CreateObject("ItemDestroyer", tilesObject->transform());
    remover->SetTag("ItemDestroyer");
    remover->transform()->SetLocalPosition({rowMiddle, -10.5f, 0});
    out.itemDestroyer = remover->AddComponent<engine::BoxCollider>();
    out.itemDestroyer->size = {rowWidth + 8, 4, 1};

    // The penguin: its object sits a penguin's height above the floor (where the board puts it); the
    // picture hangs below so the feet rest on the ice's top outline, and the body box covers the body.
    GameObject* penguinObject = scene.CreateObject("Penguin", boardObject->transform());
    penguinObject->SetTag("Penguin");
    Penguin* penguin = out.penguin = penguinObject->AddComponent<Penguin>();
    constexpr float spriteDrop = -1.55f;
    auto* body = penguinObject->AddComponent<engine::BoxCollider>();
    body->size = {2.8f, 3.2f, 1};
    body->center = {0, -1.6f, 0};
    const Vector2 penguinSize{Penguin::PixelSize.x, Penguin::PixelSize.y};
    penguin->sprRenderer = AddSprite(scene, penguinObject->transform(), "Sprite", "penguin_run0", penguinSize,
                                     PenguinOrder, {0, spriteDrop, 0});
    penguin->skillEffectSpeed = AddSprite(scene, penguinObject->transform(), "SpeedEffect", "effect_speed",
                                          {5.5f, 4.5f}, BehindPenguin, {0, spriteDrop, 0});
    penguin->skillEffectShield = AddSprite(scene, penguinObject->transform(), "ShieldEffect", "effect_shield",
                                           {5.6f, 5.6f}, OverPenguin, {0, spriteDrop, 0});
    for (const char* pose : {"penguin_run0", "penguin_run1", "penguin_run2", "penguin_dead"})
        penguin->penguinAniSprites.push_back(SpriteLibrary::Get(pose, penguinSize));

    // Falling items.
    GameObject* itemsObject = scene.CreateObject("ItemDrops", boardObject->transform());
    ItemDrops* items = out.itemDrops = itemsObject->AddComponent<ItemDrops>();
    items->bombItemPool =
        MakePool(scene, pools->transform(), "BombPool", 12,
                 ItemBuilder<DropItem_Bomb>("Bomb", "bomb", {1.6f, 1.8f}, {1.2f, 1.2f, 1}, items));
    items->coinItemPool =
        MakePool(scene, pools->transform(), "CoinPool", 48,
                 ItemBuilder<DropItem_Coin>("Coin", "coin_white", {1.3f, 1.3f}, {1.1f, 1.1f, 1}, items));
    items->rainbowCoinItemPool =
        MakePool(scene, pools->transform(), "RainbowCoinPool", 3,
                 ItemBuilder<DropItem_RainbowCoin>("RainbowCoin", "rainbow_coin", {1.3f, 1.3f},
                                                   {1.1f, 1.1f, 1}, items));
    items->fishItemPool =
        MakePool(scene, pools->transform(), "FishPool", 3,
                 ItemBuilder<DropItem_Fish>("Fish", "fish", {1.8f, 1.2f}, {1.5f, 1.0f, 1}, items));
    items->baseCoinSprite = SpriteLibrary::Get("coin_gold", {1.3f, 1.3f});
    items->customColorCoinSprite = SpriteLibrary::Get("coin_white", {1.3f, 1.3f});
    // Each tinted coin value has its own emblem picture, coin_white_<score>.
    size_t marked = 0;
    for (size_t k = 0; k < board->coinScores.size() && marked < items->markedCoinSprites.size(); ++k) {
        if (!board->coinCustom[k]) continue;
        const int score = board->coinScores[k];
        items->markedCoinSprites[marked++] = {
            score, SpriteLibrary::Get("coin_white_" + std::to_string(score), {1.3f, 1.3f})};
    }

    // Effects and the floating score. Under a shield at the top grade up to six explosions play at once,
    // and about a dozen pick-ups and texts: the pools start with some room over that, so none is made
    // mid-round.
    board->bombEffectPool = MakePool(scene, pools->transform(), "BombEffectPool", 8,
                                     EffectBuilder("Explosion", "explosion", {3, 3}, &board->isPause));
    board->getItemEffectPool = MakePool(scene, pools->transform(), "GetItemEffectPool", 16,
                                        EffectBuilder("PickUp", "pickup", {2, 2}, &board->isPause));
    GameObject* scoreObject = scene.CreateObject("ShowAddScoreEffect", parent);
    ShowAddScoreEffect* score = out.showAddScoreEffect = scoreObject->AddComponent<ShowAddScoreEffect>();
    score->scoreParent = scoreParent;
    score->penguin = penguin;
    // The score texts wait on the canvas they rise over, so what it will draw (their digits) is made ahead.
    score->scoreTextPool = MakePool(scene, scoreParent ? scoreParent : pools->transform(), "ScoreTextPool",
                                    ShowAddScoreEffect::ScoresAtOnce, ScoreTextTemplate());

    board->tiles = tiles;
    board->itemDrops = items;
    board->penguin = penguin;
    board->showAddScoreEffect = score;
    return out;
}
