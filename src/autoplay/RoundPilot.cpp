#include "autoplay/RoundPilot.h"

#include <algorithm>
#include <cmath>

#include "autoplay/BotHands.h"
#include "autoplay/GameView.h"
#include "control/InGame.h"
#include "data/SaveDatas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomStream.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "round/Board.h"
#include "round/ConstVariables.h"
#include "round/DropItem.h"
#include "round/DropItem_Bomb.h"
#include "round/DropItem_Coin.h"
#include "round/DropItem_Fish.h"
#include "round/DropItem_RainbowCoin.h"
#include "round/ItemDrops.h"
#include "round/Penguin.h"
#include "round/Tile.h"
#include "round/Tiles.h"
#include "screens/InGameUI.h"

namespace {
// Frames of slack around a tile's drop: the bot steps off a little before it goes and back on a little
// after it has returned.
constexpr int TileSlack = 12;
// A look every other frame, as a player's eye does not follow every frame either.
constexpr int LookEvery = 2;

int Frames(float seconds, float dt) {
    return static_cast<int>(std::ceil(seconds / dt));
}
}  // namespace

void RoundPilot::NewRound() {
    frames = 0;
    quietFor = 0;
    shieldSeenAt = -1;
    warnedAt.fill(-1);
    goneAt.fill(-1);
    seenCount = 0;
    // Some rounds it is sharp, some it is not: up to one bomb in twelve slips by unseen.
    missChance = random.Value01() * 0.08f;
    turnWay = random.Range(0, 2);
}

void RoundPilot::WatchTiles() {
    const Tiles* tiles = view.board->tiles;
    for (size_t i = 0; i < warnedAt.size(); ++i) {
        const Tile* tile = i < tiles->currentTiles.size() ? tiles->currentTiles[i] : nullptr;
        if (!tile) {
            if (goneAt[i] < 0) goneAt[i] = frames;
            warnedAt[i] = -1;
            continue;
        }
        goneAt[i] = -1;
        if (tile->IsDropWarningShown()) {
            if (warnedAt[i] < 0) warnedAt[i] = frames;
        } else {
            warnedAt[i] = -1;
        }
    }
}

// Whether the bot sees this item: decided once, when it first comes into view.
bool RoundPilot::Noticed(const DropItem* item, bool bomb) {
    for (int i = 0; i < seenCount; ++i)
        if (seen[static_cast<size_t>(i)].item == item) return seen[static_cast<size_t>(i)].noticed;
    return !bomb || !random.Chance(missChance);
}

void RoundPilot::Look(float dt) {
    const Board& board = *view.board;
    field.dt = dt;
    field.x = board.penguin->transform()->position().x;
    field.dir = board.currentPenguinMoveDir;
    field.speed = board.currentPenguinMoveSpeed * board.currentMoveSpeedRate;
    field.left = board.GetLeftWorldPosition().x;
    field.right = board.GetRightWorldPosition().x;
    if (const auto* body = board.penguin->gameObject()->GetComponent<engine::BoxCollider>()) {
        const engine::Bounds b = body->worldBounds();
        field.bodyHalfWidth = b.extents.x;
        field.bodyLow = b.min().y;
        field.bodyHigh = b.max().y;
    }
    field.rowLeft = board.tiles->GetLeftWorldPosition().x;
    field.rowRight = board.tiles->GetRightWorldPosition().x;
    const int shake = Frames(ConstVariables::ShakeTileTime, dt),
              away = Frames(ConstVariables::InactiveTileTime, dt);
    for (size_t i = 0; i < warnedAt.size(); ++i) {
        field.goneFrom[i] = field.backAt[i] = 0;
        if (goneAt[i] >= 0) {
            field.goneFrom[i] = 0;
            field.backAt[i] = std::max(1, goneAt[i] + away - frames + TileSlack);
        } else if (warnedAt[i] >= 0) {
            field.goneFrom[i] = std::max(0, warnedAt[i] + shake - frames - TileSlack);
            field.backAt[i] = warnedAt[i] + shake + away - frames + TileSlack;
        }
    }
    // What falls; the unnoticed bombs are not there for the bot.
    int count = 0, kept = 0;
    for (const DropItem* item : board.itemDrops->dropItems) {
        if (count >= FieldSnapshot::MaxItems) break;
        const bool bomb = dynamic_cast<const DropItem_Bomb*>(item) != nullptr;
        const bool noticed = Noticed(item, bomb);
        if (kept < FieldSnapshot::MaxItems) seenNext[static_cast<size_t>(kept++)] = {item, noticed};
        if (!noticed) continue;
        FieldSnapshot::Item& it = field.items[static_cast<size_t>(count)];
        it.kind = bomb ? FieldSnapshot::Kind::Bomb : FieldSnapshot::Kind::Coin;
        it.value = 0;
        if (const auto* coin = dynamic_cast<const DropItem_Coin*>(item))
            it.value = coin->score();
        else if (dynamic_cast<const DropItem_RainbowCoin*>(item))
            it.kind = FieldSnapshot::Kind::RainbowCoin;
        else if (dynamic_cast<const DropItem_Fish*>(item))
            it.kind = FieldSnapshot::Kind::Fish;
        const auto* box = item->gameObject()->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        const engine::Bounds b = box->worldBounds();
        it.x = b.center.x;
        it.y = b.center.y;
        it.halfWidth = b.extents.x;
        it.halfHeight = b.extents.y;
        it.speed = item->currentSpeed;
        ++count;
    }
    seen.swap(seenNext);
    seenCount = kept;
    field.itemCount = count;
    field.itemRate = board.itemDrops->currentSpeedRate;
    // The shield's time left, from the frame it was first seen on.
    if (!board.isCurrentBombDamageEffect) {
        if (shieldSeenAt < 0) shieldSeenAt = frames;
        field.shieldFrames = Frames(ConstVariables::SkillShieldCooltime, dt) - (frames - shieldSeenAt) - 3;
    } else {
        shieldSeenAt = -1;
        field.shieldFrames = 0;
    }
}

bool RoundPilot::Turn() {
    bool done = false;
    switch (turnWay) {
        case 0:
            hands.Key(engine::Key::Space);
            done = true;
            break;
        case 1:
            hands.Key(engine::Key::GamepadA);
            done = true;
            break;
        default:
            done = hands.Tap(view.hud->allScreenButton, 0.8f);
            break;
    }
    if (!done) hands.Key(engine::Key::Space);  // the field is covered where it would tap: the key does it
    // The next turn may come another way.
    turnWay = random.Range(0, 9) < 4 ? 0 : random.Range(0, 9) < 2 ? 1 : 2;
    turnLatency = turnWay == 2 ? 2 : 1;
    return true;
}

bool RoundPilot::CanBuy(SkillType skill) const {
    const size_t i = static_cast<size_t>(skill);
    return view.inGame->skillCooltime[i] <= 0 &&
           SaveDatas::Instance().gameItemCount >= view.inGame->skillCosts[i];
}

bool RoundPilot::Buy(SkillType skill) {
    if (!CanBuy(skill)) return false;
    static constexpr engine::Key keys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
    static constexpr engine::Key pads[] = {engine::Key::GamepadX, engine::Key::GamepadY,
                                           engine::Key::GamepadB};
    const size_t i = static_cast<size_t>(skill);
    engine::ui::Button* buttons[] = {view.hud->skillSpeedButton, view.hud->skillFeatherButton,
                                     view.hud->skillShieldButton};
    const int way = random.Range(0, 9);
    if (way < 5 && hands.Tap(buttons[i])) return true;
    hands.Key(way < 8 ? keys[i] : pads[i]);
    return true;
}

// Now and then a skill for the fun of it, when the balance keeps enough for a shield in need.
void RoundPilot::SomeSkill() {
    const int reserve = view.inGame->skillCosts[static_cast<size_t>(SkillType::Shield)] + 20;
    const SkillType skill = static_cast<SkillType>(random.Range(0, 2));
    if (SaveDatas::Instance().gameItemCount >= view.inGame->skillCosts[static_cast<size_t>(skill)] + reserve)
        Buy(skill);
}

void RoundPilot::Play(float dt) {
    ++frames;
    WatchTiles();
    if (quietFor > 0) {
        --quietFor;
        return;
    }
    if (frames % LookEvery != 0) return;
    Look(dt);
    const DodgePlanner::Choice choice = planner.Choose(field, turnLatency);
    if (choice.dies && choice.deathFrame > 1 && CanBuy(SkillType::Shield)) {
        // Nowhere to go: the shield, by key, at once.
        hands.Key(engine::Key::Num3);
        quietFor = 2;
        return;
    }
    if (choice.turnNow) {
        const int latency = turnLatency;
        Turn();
        // Until the turn has taken effect the field would still show the old way: wait for it.
        quietFor = latency + 1;
        return;
    }
    // About one skill a minute of play.
    if (random.Chance(dt * LookEvery / 60.0f)) {
        SomeSkill();
        quietFor = 3;
    }
}
