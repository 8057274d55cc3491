// Setting a round up and tearing it down, pause, and the choice of the next falling item.
#include "round/Board.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "round/DropItem.h"
#include "round/ItemDrops.h"
#include "round/Penguin.h"
#include "round/ShowAddScoreEffect.h"
#include "round/Tile.h"
#include "round/Tiles.h"
#include "util/ObjectPool.h"

using engine::Random;
using engine::Trace;
using engine::Vector3;

// With this room reserved, the two effect lists do not reallocate during play until more than 16
// explosions or 32 pick-ups are listed at once.
void Board::Awake() {
    currentPlayBombEffect.reserve(ExplosionsAtOnce);
    currentPlayGetItemEffect.reserve(PickUpsAtOnce);
    ferrow::ObjectPool::ReserveRoomIn(transform(), {bombEffectPool, getItemEffectPool});
    ReserveEffectFrames();
}

// The routines of as many effects as may play at once get their frames now, while the scene is built,
// rather than at the busiest moment of a late round, when one more pick-up than ever before plays:
// made, never started, and given back to the routines' frame pool.
void Board::ReserveEffectFrames() {
    // Holding all frames until the function returns is what makes them separate: released one by
    // one, each could be reused for the next. Two routines per effect make 2 * (32 + 16) = 96.
    std::vector<engine::Routine> frames;
    frames.reserve(2 * (PickUpsAtOnce + ExplosionsAtOnce));
    for (int i = 0; i < PickUpsAtOnce; ++i) {
        frames.push_back(PlayGetItemEffectAnimation({}));
        frames.push_back(PlayEffect(getItemEffectPool, currentPlayGetItemEffect, {}));
    }
    for (int i = 0; i < ExplosionsAtOnce; ++i) {
        frames.push_back(PlayBombEffectAnimation({}, false));
        frames.push_back(PlayEffect(bombEffectPool, currentPlayBombEffect, {}));
    }
}

// Resets the counters, rates and grade of the last round, but not isFallingPenguin or isGameOver,
// which DestroyGame clears; so DestroyGame must come between two rounds.
void Board::PlayGame(engine::Bounds bounds, Vector3 lt, Vector3 rb, Vector3 tilePos) {
    if (Trace::enabled()) Trace::Line("Board.PlayGame");
    tilePosition = tilePos;
    boardBounds = bounds;
    ltPosition = lt;
    rbPosition = rb;

    coinCountForBomb = coinCountForRainbowCoin = coinCountForFish = 0;
    isActiveFishEffect = false;
    isPause = false;
    currentPenguinMoveDir = 1;
    currentDifficulty = 1;
    currentMoveSpeedRate = 1;
    currentDropItemSpeedRate = 1;
    itemDrops->SetSpeedRate(1);
    isCurrentBombDamageEffect = true;

    showAddScoreEffect->Init();
    // The order matters: SetTilesPosition writes a world height, so it follows the scaling and
    // moving of the board, and the penguin is placed after both.
    tiles->CreateTiles(TileCount);
    SetBoardPosition(this, TileCount);
    SetTilesPosition();
    SetPenguinCenterPositionWithOffset();
    penguin->Init();
    penguin->SetDir(currentPenguinMoveDir);
    penguin->StartAni();

    // Started last, when the floor, the penguin and the reset state they work with are in place.
    StartRoutine(MovePenguin());
    StartRoutine(ProcItemDrop());
    StartRoutine(ProcTileDrop());
}

void Board::SetBoardPosition(Board* board, int width) {
    const Vector3 tileSize = Tile::PixelSize;
    const Vector3 e = boardBounds.extents;
    const Vector3 m = boardBounds.min();
    const float w = static_cast<float>(width);
    // The scale that makes the row as wide as the box: with e.x = 4 and 8 tiles 2 wide, k = 8 / 16
    // = 0.5 and the row spans 8 = 2 * e.x. The bracket in the x position below therefore comes to
    // 0, leaving the left edge plus half a scaled tile.
    const float k = (2 * e.x) / (tileSize.x * w);
    engine::Transform* t = board->transform();
    t->SetLocalScale({k, k, k});
    // The leftmost tile's centre sits half a scaled tile in from the box's left edge; the height uses
    // k squared, as the game has always placed its floor.
    t->SetLocalPosition({m.x + (e.x - tileSize.x * w * 0.5f * k) + tileSize.x * 0.5f * k,
                         m.y + (e.y - (2 * e.y * k) * 0.5f * k) + tileSize.y * 0.5f * k,
                         m.z + (e.z - tileSize.z * 0.5f * k) + tileSize.z * 0.5f * k});
}

void Board::SetTilesPosition() {
    Vector3 p = tiles->transform()->position();
    p.y = tilePosition.y;
    tiles->transform()->SetPosition(p);
}

void Board::DestroyGame() {
    if (Trace::enabled()) Trace::Line("Board.DestroyGame");
    // Routines end first, so none can drop an item or start an effect while the items and lists
    // are being cleared.
    StopAllRoutines();
    itemDrops->DestroyAllItems();
    ReturnEffects(bombEffectPool, currentPlayBombEffect);
    ReturnEffects(getItemEffectPool, currentPlayGetItemEffect);
    isFallingPenguin = false;
    isGameOver = false;
    // Keeps IsRunning() false until PlayGame clears the flag.
    isPause = true;
    tiles->DestroyTiles();
}

void Board::ReturnEffects(ferrow::ObjectPool* pool, std::vector<engine::GameObject*>& playing) {
    // The list is emptied even without a pool, so no pointer to an old effect stays behind.
    for (engine::GameObject* effect : playing)
        if (pool) pool->Push(effect);
    playing.clear();
}

// The board's routines are not stopped here, only IsRunning() turns false, so Resume has no need
// to start them again.
void Board::Pause() {
    if (Trace::enabled()) Trace::Line("Board.Pause");
    isPause = true;
    penguin->Pause();
    tiles->Pause();
    itemDrops->Pause();
    showAddScoreEffect->Pause();
}

void Board::Resume() {
    if (Trace::enabled()) Trace::Line("Board.Resume");
    isPause = false;
    penguin->Resume();
    tiles->Resume();
    itemDrops->Resume();
    showAddScoreEffect->Resume();
}

void Board::SetDifficulty(int difficulty) {
    if (Trace::enabled()) Trace::Line("Board.SetDifficulty").Field("grade", difficulty);
    // Stored as given. PlayGame puts the grade back to 1, so a grade set before it is lost.
    currentDifficulty = difficulty;
}

// The first rule that applies wins: gold coins during the fish effect, then fish, rainbow coin,
// bomb, and an ordinary coin otherwise. The three counters grow only with ordinary coins, so gold
// coins bring none of the special items closer.
DropItem* Board::GetDropItem() {
    if (isActiveFishEffect) return CreateGoldCoin();
    // When a fish and a rainbow coin are both due, the fish goes first; the rainbow counter is
    // untouched, so that coin follows on a later call.
    if (coinCountForFish >= 115) {
        coinCountForFish = 0;
        return CreateFish();
    }
    if (coinCountForRainbowCoin >= 90) {
        coinCountForRainbowCoin = 0;
        return CreateRainbowCoin();
    }
    // The bomb gap: 5 at grades 1 to 3, 4 at 4 to 6, 3 at 7 to 9, 2 at grade 10.
    const int gap = 5 - static_cast<int>(static_cast<float>(currentDifficulty - 1) / 3.0f);
    // The gap is a minimum, not a period. Once it is reached each call has about an even chance of
    // a bomb, and a failed roll drops a coin and leaves the counter growing, so the next call
    // rolls again.
    if (coinCountForBomb >= gap && Random::Range(0, 99) >= 50) {
        coinCountForBomb = 0;
        return CreateBomb();
    }
    ++coinCountForBomb;
    ++coinCountForRainbowCoin;
    ++coinCountForFish;
    return CreateCoin();
}

int Board::ChooseLane(int aimedPercent) const {
    // With 90, about nine rolls in ten take the lane in currentDropItemIdx. The free choice below
    // may land on that lane too, so its real share is a little higher.
    if (Random::Range(0, 99) < aimedPercent) return currentDropItemIdx;
    return Random::Range(0, DropLineCount - 1);
}

Vector3 Board::DropPosition(int lane) const {
    // The tile row gives the lane's place; the height is replaced by that of the top corner handed
    // to PlayGame.
    Vector3 p = tiles->GetItemDropWorldPositionOnTile(lane, DropLineCount);
    p.y = ltPosition.y;
    return p;
}

static void TraceDrop(const char* kind, int lane) {
    if (Trace::enabled()) Trace::Line("Board.Drop").Field("kind", kind).Field("lane", lane);
}

DropItem* Board::CreateBomb() {
    // Bombs go mostly to the current drop lane, where coins and rainbow coins pass 10 and so
    // mostly scatter.
    const int lane = ChooseLane(90);
    TraceDrop("Bomb", lane);
    return itemDrops->DropItemBomb(
        DropPosition(lane), [this](DropItem* t, bool hit) { DestroyBombCallback(t, hit); },
        [this](DropItem* t, Vector3 p) { HitBombCallback(t, p); },
        [this](DropItem* t, Vector3 p) { DodgeBombCallback(t, p); });
}

DropItem* Board::DropCoin(Vector3 position, int kind, bool isAddList) {
    // `kind` indexes coinCustom, coinScores and coinColors alike and is not checked, so it must be
    // 0 to 4. Kind 4 is the one without a tint and takes the call without a colour.
    const size_t k = static_cast<size_t>(kind);
    auto destroy = [this](DropItem* t, bool hit) { DestroyCoinCallback(t, hit); };
    auto hit = [this](DropItem* t, Vector3 p) { HitCoinCallback(t, p); };
    auto dodge = [this](DropItem* t, Vector3 p) { DodgeCoinCallback(t, p); };
    if (coinCustom[k])
        return itemDrops->DropItemCoin(position, destroy, hit, dodge, coinScores[k], coinColors[k],
                                       isAddList);
    return itemDrops->DropItemCoin(position, destroy, hit, dodge, coinScores[k], isAddList);
}

DropItem* Board::DropCoinInLane(int lane, int kind) {
    if (Trace::enabled())
        Trace::Line("Board.Drop")
            .Field("kind", "Coin")
            .Field("lane", lane)
            .Field("score", coinScores[static_cast<size_t>(kind)])
            .Field("gold", isActiveFishEffect);
    return DropCoin(DropPosition(lane), kind, true);
}

DropItem* Board::CreateCoin() {
    const int lane = ChooseLane(10);
    // The grade is the caller's to keep in range; a stray one reads the nearest row rather than past the
    // table.
    const auto& weights =
        coinRatioWithDifficulty[static_cast<size_t>(std::clamp(currentDifficulty - 1, 0, 9))];
    // Each weight is taken off the roll until it reaches 0 or less. At grade 1 (50, 46, 3, 0, 1) a
    // roll of 97 goes 47, 1, -2 and picks kind 2, the 100 coin. Starting at 1 and not 0 matters: a
    // kind of weight 0 leaves the roll positive and cannot be picked. Each row adds up to 100, so
    // a roll of up to 100 finds its kind; keep that sum when changing the table.
    int a = Random::Range(1, 100);
    int kind = 0;
    for (int k = 0; k < 5; ++k) {
        a -= weights[static_cast<size_t>(k)];
        if (a <= 0) {
            kind = k;
            break;
        }
    }
    return DropCoinInLane(lane, kind);
}

DropItem* Board::CreateGoldCoin() {
    // The weights are passed over: during the fish effect each coin is the 500 one, whatever the
    // grade.
    return DropCoinInLane(ChooseLane(10), GoldCoinKind);
}

DropItem* Board::CreateRainbowCoin() {
    const int lane = ChooseLane(10);
    TraceDrop("RainbowCoin", lane);
    return itemDrops->DropItemRainbowCoin(
        DropPosition(lane), [this](DropItem* t, bool hit) { DestroyRainbowCoinCallback(t, hit); },
        [this](DropItem* t, Vector3 p) { HitRainbowCoinCallback(t, p); },
        [this](DropItem* t, Vector3 p) { DodgeRainbowCoinCallback(t, p); });
}

DropItem* Board::CreateFish() {
    // Unlike the other items, a fish ignores currentDropItemIdx and takes its lane from a plain
    // random pick.
    const int lane = Random::Range(0, DropLineCount - 1);
    TraceDrop("Fish", lane);
    return itemDrops->DropItemFish(
        DropPosition(lane), [this](DropItem* t, bool hit) { DestroyFishCallback(t, hit); },
        [this](DropItem* t, Vector3 p) { HitFishCallback(t, p); },
        [this](DropItem* t, Vector3 p) { DodgeFishCallback(t, p); });
}
