#include <cmath>
#include <set>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "util/ObjectPool.h"

using engine::Vector3;

// The floor row of a built playfield with its four tiles laid out; the board itself does not play, so
// only the drops a test starts run. The row sits at the origin, unrotated and unscaled.
class TilesTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        tiles = round.tiles;
        pool = tiles->tilePool;
        tiles->CreateTiles(4);
        Step();  // a frame behind us, so a drop started now sees a normal frame time
    }
    Tile* SlotTile(int idx) const { return tiles->currentTiles[static_cast<size_t>(idx)]; }
    static float SlotX(int idx) { return TileWidth * static_cast<float>(idx); }
    // The tiles on the row now, shown or not in a slot.
    int ActiveTilesOnRow() const {
        std::vector<Tile*> shown;
        tiles->gameObject()->GetComponentsInChildren(shown);
        return static_cast<int>(shown.size());
    }
    // Every free tile is in the pool once, inactive, under the pool.
    void ExpectPoolHoldsEachOnce(size_t count) const {
        const auto& free = pool->unusedInstances;
        EXPECT_EQ(free.size(), count);
        EXPECT_EQ(std::set<engine::GameObject*>(free.begin(), free.end()).size(), free.size());
        for (engine::GameObject* o : free) {
            EXPECT_FALSE(o->activeSelf());
            EXPECT_EQ(o->transform()->parent(), pool->transform());
        }
    }

    // Starts a drop of tile `idx` and records the tile's offset along the row after every frame until
    // the tile is gone. With `pauseAfter` >= 0 the row is paused after that many frames for `pauseFrames`
    // frames, which are checked to leave the tile still and not recorded.
    std::vector<float> ShakeOffsets(int idx, float shakeTime, int pauseAfter = -1, int pauseFrames = 0) {
        std::vector<float> offsets;
        Tile* tile = SlotTile(idx);
        tiles->StartDropTile(idx, shakeTime, 10);
        for (int frame = 0; tiles->HasTile(idx) && frame < 600; ++frame) {
            if (frame == pauseAfter) {
                tiles->Pause();
                const Vector3 held = tile->transform()->localPosition();
                for (int i = 0; i < pauseFrames; ++i) {
                    Step();
                    EXPECT_TRUE(tiles->HasTile(idx));
                    EXPECT_EQ(tile->transform()->localPosition(), held) << "paused frame " << i;
                }
                tiles->Resume();
            }
            Step();
            if (tiles->HasTile(idx)) offsets.push_back(tile->transform()->localPosition().x - SlotX(idx));
        }
        // The shake ends with the tile back in its own place, then it goes.
        EXPECT_FLOAT_EQ(tile->transform()->position().x, SlotX(idx));
        return offsets;
    }

    Tiles* tiles = nullptr;
    ferrow::ObjectPool* pool = nullptr;
};

TEST_F(TilesTest, ShakeSwingsAlongTheRowUpToATenthOfATileThenTheTileGoes) {
    const std::vector<float> offsets = ShakeOffsets(1, 0.5f);
    EXPECT_NEAR(offsets.size(), 30u, 1u);
    float largest = 0;
    for (float x : offsets) largest = std::max(largest, std::fabs(x));
    EXPECT_GT(largest, 0.25f);
    EXPECT_LE(largest, 0.521f + 1e-4f);
    EXPECT_FALSE(tiles->HasTile(1));
    for (int other : {0, 2, 3}) EXPECT_TRUE(tiles->HasTile(other));
}

TEST_F(TilesTest, TheDropWarningShowsFromTheFirstShakingFrameUntilTheTileGoes) {
    Tile* tile = SlotTile(1);
    ASSERT_NE(tile->dropWarning, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(SlotTile(i)->IsDropWarningShown()) << "tile " << i;
    tiles->StartDropTile(1, 0.5f, 1);
    EXPECT_TRUE(tile->IsDropWarningShown());  // before the first shaking frame is drawn
    int shaking = 0;
    while (tiles->HasTile(1) && shaking < 600) {
        EXPECT_TRUE(tile->IsDropWarningShown()) << "frame " << shaking;
        Step();
        ++shaking;
    }
    EXPECT_FALSE(tile->IsDropWarningShown());
    for (int other : {0, 2, 3}) EXPECT_FALSE(SlotTile(other)->IsDropWarningShown()) << "tile " << other;

    StepSeconds(1.1f);  // back in its slot, plain again
    ASSERT_TRUE(tiles->HasTile(1));
    EXPECT_FALSE(SlotTile(1)->IsDropWarningShown());

    tiles->StartDropTile(2, 0, 1);  // no shake: the tile goes at once, unwarned
    EXPECT_FALSE(tiles->HasTile(2));
    for (engine::GameObject* o : pool->unusedInstances)
        EXPECT_FALSE(o->GetComponent<Tile>()->IsDropWarningShown());
}

TEST_F(TilesTest, PausedShakeHoldsTheTileAndGoesOnFromTheSameRemainingTime) {
    const std::vector<float> straight = ShakeOffsets(0, 0.5f);
    const std::vector<float> paused = ShakeOffsets(2, 0.5f, 12, 45);
    // Frame for frame the same swing once the paused frames are left out.
    ASSERT_EQ(paused.size(), straight.size());
    for (size_t i = 0; i < paused.size(); ++i) EXPECT_NEAR(paused[i], straight[i], 1e-5f) << "frame " << i;
}

TEST_F(TilesTest, NoShakeTimeTakesTheTileAwayInPlaceAtOnce) {
    for (float shakeTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(shakeTime);
        tiles->DestroyTiles();
        tiles->CreateTiles(4);
        Tile* tile = SlotTile(1);
        tiles->StartDropTile(1, shakeTime, 1);
        EXPECT_FALSE(tiles->HasTile(1));
        EXPECT_FALSE(tile->gameObject()->activeSelf());
        EXPECT_EQ(tile->transform()->position(), (Vector3{SlotX(1), 0, 0}));
        StepSeconds(1.1f);
        EXPECT_TRUE(tiles->HasTile(1));
    }
}

TEST_F(TilesTest, PauseStopsTheClockOfAMissingTile) {
    tiles->StartDropTile(1, 0, 1);
    StepSeconds(0.5f);
    tiles->Pause();
    StepSeconds(3);
    EXPECT_FALSE(tiles->HasTile(1));
    tiles->Resume();
    StepSeconds(0.45f);
    EXPECT_FALSE(tiles->HasTile(1));
    StepSeconds(0.1f);
    ASSERT_TRUE(tiles->HasTile(1));
    EXPECT_EQ(SlotTile(1)->transform()->localPosition(), (Vector3{SlotX(1), 0, 0}));
    EXPECT_EQ(SlotTile(1)->transform()->localScale(), Vector3::one());
    EXPECT_EQ(ActiveTilesOnRow(), 4);
}

TEST_F(TilesTest, ASlotFilledMeanwhileIsNotFilledAgain) {
    tiles->StartDropTile(1, 0, 1);
    engine::GameObject* other = pool->Pop();
    other->SetActive(true);
    other->transform()->SetParent(tiles->transform());
    tiles->currentTiles[1] = other->GetComponent<Tile>();
    const size_t freeBefore = pool->unusedInstances.size();

    StepSeconds(1.5f);
    EXPECT_EQ(SlotTile(1), other->GetComponent<Tile>());
    EXPECT_EQ(pool->unusedInstances.size(), freeBefore);
    EXPECT_EQ(ActiveTilesOnRow(), 4);
}

TEST_F(TilesTest, DestroyTilesEndsRunningDropsAndGivesEveryTileBackOnce) {
    const size_t poolSize = pool->unusedInstances.size() + 4;
    tiles->StartDropTile(0, 3, 5);  // still shaking when the row is torn down
    tiles->StartDropTile(2, 0, 5);  // gone by then
    Step(20);
    ASSERT_TRUE(tiles->HasTile(0));
    ASSERT_NE(SlotTile(0)->transform()->localPosition().x, SlotX(0));
    ASSERT_FALSE(tiles->HasTile(2));

    tiles->DestroyTiles();
    EXPECT_EQ(tiles->currentTiles.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tiles->HasTile(i));
    ExpectPoolHoldsEachOnce(poolSize);

    StepSeconds(10);  // no drop comes back to refill or move anything
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tiles->HasTile(i));
    ExpectPoolHoldsEachOnce(poolSize);
    EXPECT_EQ(ActiveTilesOnRow(), 0);

    tiles->CreateTiles(4);  // the next round lays a clean row, the shaken tile included
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(tiles->HasTile(i));
        EXPECT_EQ(SlotTile(i)->transform()->localPosition(), (Vector3{SlotX(i), 0, 0}));
        EXPECT_FALSE(SlotTile(i)->IsDropWarningShown()) << "tile " << i;
    }
    ExpectPoolHoldsEachOnce(poolSize - 4);
}

// A pool that hands out an object without a tile: it goes straight back and the slot stays empty, with
// an error line, instead of an active object lost on the row.
TEST_F(TilesTest, APooledObjectWithoutATileGoesBackToItsPoolAndIsReported) {
    tiles->DestroyTiles();
    ferrow::ObjectPool* plain = PoolOfPlainObjects();
    tiles->tilePool = plain;
    const size_t free = plain->unusedInstances.size();
    engine::LogCapture capture;
    tiles->CreateTiles(2);
    EXPECT_EQ(capture.Count("[Tiles]CreateTile(). No Tile on Plain"), 2);
    EXPECT_FALSE(tiles->HasTile(0));
    EXPECT_FALSE(tiles->HasTile(1));
    EXPECT_EQ(plain->unusedInstances.size(), free);
    for (engine::GameObject* o : plain->unusedInstances) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform()->parent(), plain->transform());
    }
}
