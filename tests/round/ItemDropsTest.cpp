#include <algorithm>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "round/DropItem_Bomb.h"
#include "round/DropItem_Coin.h"
#include "round/DropItem_Fish.h"
#include "round/DropItem_RainbowCoin.h"
#include "util/ObjectPool.h"

using engine::Vector3;

// The falling items of a built playfield, put into play by hand; the board does not play. The penguin
// stands at the origin (its body reaches from y -3.2 to 0), the dodge line lies across the row at y 0.5
// and the remover below it at y -9. Far to the right of the row nothing touches an item.
class ItemDropsTest : public BoardFixture {
  protected:
    static constexpr Vector3 Clear{40, 0, 0};

    void SetUp() override {
        BoardFixture::SetUp();
        items = round.itemDrops;
        pools = {items->bombItemPool, items->coinItemPool, items->rainbowCoinItemPool, items->fishItemPool};
    }

    // Callbacks that record what they are told, and whether the item was still live at the time.
    DropItem::DestroyCallback OnDestroy() {
        return [this](DropItem* item, bool isPenguinHit) {
            destroys.push_back(isPenguinHit);
            destroyWhileListed.push_back(Listed(item));
        };
    }
    DropItem::ActionCallback OnHit() {
        return [this](DropItem* item, Vector3 at) {
            hits.push_back(at);
            hitWhileListed.push_back(Listed(item));
        };
    }
    DropItem::ActionCallback OnDodge() {
        return [this](DropItem*, Vector3 at) { dodges.push_back(at); };
    }
    bool NoCallbacks() const { return destroys.empty() && hits.empty() && dodges.empty(); }

    DropItem* Bomb(Vector3 at) { return items->DropItemBomb(at, OnDestroy(), OnHit(), OnDodge()); }
    DropItem* Coin(Vector3 at, int score = 100, bool isAddList = true) {
        return items->DropItemCoin(at, OnDestroy(), OnHit(), OnDodge(), score, isAddList);
    }
    // One live item of every kind, side by side far right of the row.
    void OneOfEach() {
        Bomb(Clear);
        Coin(Clear + Vector3{2, 0, 0});
        items->DropItemRainbowCoin(Clear + Vector3{4, 0, 0}, OnDestroy(), OnHit(), OnDodge());
        items->DropItemFish(Clear + Vector3{6, 0, 0}, OnDestroy(), OnHit(), OnDodge());
        items->DropItemCoin(Clear + Vector3{8, 0, 0}, OnDestroy(), OnHit(), OnDodge(), 50,
                            engine::Color(1, 0, 0), true);
    }
    bool Listed(const DropItem* item) const {
        return std::find(items->dropItems.begin(), items->dropItems.end(), item) != items->dropItems.end();
    }
    static bool InOwnPool(const DropItem* item) {
        const auto& free = item->myPool->unusedInstances;
        return std::count(free.begin(), free.end(), item->gameObject()) == 1 &&
               !item->gameObject()->activeSelf();
    }
    std::vector<size_t> PoolSizes() const {
        std::vector<size_t> sizes;
        for (const ferrow::ObjectPool* p : pools) sizes.push_back(p->unusedInstances.size());
        return sizes;
    }
    static float Y(const DropItem* item) { return item->transform()->position().y; }

    ItemDrops* items = nullptr;
    std::vector<ferrow::ObjectPool*> pools;
    std::vector<bool> destroys, destroyWhileListed, hitWhileListed;
    std::vector<Vector3> hits, dodges;
};

TEST_F(ItemDropsTest, AnItemNotAddedStaysPutUntilItIsAdded) {
    DropItem* coin = Coin(Clear, 100, false);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_FALSE(Listed(coin));
    Step(30);
    EXPECT_EQ(coin->transform()->position(), Clear);
    EXPECT_EQ(coin->currentSpeed, 0);
    items->dropItems.push_back(coin);
    Step();
    EXPECT_LT(Y(coin), Clear.y);
}

TEST_F(ItemDropsTest, SpeedGrowsTenPerSecondWhateverTheRateAndTheRateScalesTheDistance) {
    constexpr int Frames = 30;
    // Frame k moves dt × 10 k dt, so N frames cover 10 dt² N (N + 1) / 2 at rate 1.
    const float fullDistance = 10 * Dt * Dt * Frames * (Frames + 1) / 2;
    for (float rate : {1.0f, 0.5f}) {
        SCOPED_TRACE(rate);
        items->DestroyAllItems();
        items->SetSpeedRate(rate);
        DropItem* bomb = Bomb(Clear);
        Step(Frames);
        EXPECT_NEAR(bomb->currentSpeed, 10 * Dt * Frames, 1e-4f);
        EXPECT_NEAR(Clear.y - Y(bomb), rate * fullDistance, 1e-4f);
        EXPECT_EQ(bomb->transform()->position().x, Clear.x);
    }
}

TEST_F(ItemDropsTest, PauseFreezesPositionAndSpeedAndResumeGoesOnWithTheSpeedItHad) {
    DropItem* bomb = Bomb(Clear);
    Step(20);
    const Vector3 at = bomb->transform()->position();
    const float speed = bomb->currentSpeed;
    items->Pause();
    Step(60);
    EXPECT_EQ(bomb->transform()->position(), at);
    EXPECT_EQ(bomb->currentSpeed, speed);
    items->Resume();
    Step();
    EXPECT_FLOAT_EQ(bomb->currentSpeed, speed + 10 * Dt);
    EXPECT_NEAR(at.y - Y(bomb), Dt * (speed + 10 * Dt), 1e-5f);
}

TEST_F(ItemDropsTest, AFrameThatWouldGoFurtherThanOneUnitMovesExactlyOne) {
    struct Case {
        float dt, startSpeed, rate;
    };
    const Case cases[] = {{0.5f, 0, 1}, {Dt, 120, 1}, {Dt, 200, 0.5f}, {1, 3, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " speed " << c.startSpeed << " rate " << c.rate);
        items->DestroyAllItems();
        items->SetSpeedRate(c.rate);
        DropItem* bomb = Bomb(Clear);
        bomb->currentSpeed = c.startSpeed;
        scene->Step(c.dt);
        EXPECT_FLOAT_EQ(Y(bomb), Clear.y - 1);
        EXPECT_FLOAT_EQ(bomb->currentSpeed, c.startSpeed + 10 * c.dt);
    }
}

TEST_F(ItemDropsTest, ALivePenguinTakesAnItemAndADeadOneLetsItFallThrough) {
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive ? "alive" : "dead");
        destroys.clear(), destroyWhileListed.clear(), hits.clear(), hitWhileListed.clear();
        round.penguin->Init();
        if (!alive) round.penguin->Die();
        const Vector3 onPenguin = round.penguin->transform()->position() + Vector3{0, -1.5f, 0};
        DropItem* coin = Coin(onPenguin);
        Step(10);
        if (alive) {
            // Told of its end while still live, then of the hit at the touching point once gone from play.
            EXPECT_EQ(destroys, std::vector<bool>{true});
            EXPECT_EQ(destroyWhileListed, std::vector<bool>{true});
            EXPECT_EQ(hits, std::vector<Vector3>{onPenguin});
            EXPECT_EQ(hitWhileListed, std::vector<bool>{false});
            EXPECT_FALSE(Listed(coin));
            EXPECT_TRUE(InOwnPool(coin));
        } else {
            EXPECT_TRUE(NoCallbacks());
            EXPECT_TRUE(Listed(coin));
            EXPECT_LT(Y(coin), onPenguin.y);
            items->DestroyAllItems();
        }
    }
}

TEST_F(ItemDropsTest, TheDodgeLineIsReportedOnceAndTheRemoverTakesTheItemLater) {
    const Vector3 line = round.dodgeLine->transform()->position();
    DropItem* coin = Coin({line.x + 3, line.y + 1, 0});
    Step(45);  // through the line (about 2.8 units down)
    ASSERT_LT(Y(coin), line.y - 1);
    ASSERT_EQ(dodges.size(), 1u);
    EXPECT_LE(dodges[0].y, line.y + 0.1f + 0.55f + 1e-3f);  // where the two boxes began to overlap
    EXPECT_GT(dodges[0].y, line.y);
    EXPECT_TRUE(destroys.empty());
    EXPECT_TRUE(Listed(coin));

    StepSeconds(1.5f);
    EXPECT_EQ(dodges.size(), 1u);
    EXPECT_EQ(destroys, std::vector<bool>{false});
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(Listed(coin));
    EXPECT_TRUE(InOwnPool(coin));
}

TEST_F(ItemDropsTest, DestroyAllItemsSendsEveryItemHomeWithoutACallback) {
    const std::vector<size_t> before = PoolSizes();
    OneOfEach();
    Step(5);
    const std::vector<DropItem*> live = items->dropItems;
    ASSERT_EQ(live.size(), 5u);

    items->DestroyAllItems();
    EXPECT_TRUE(items->dropItems.empty());
    for (const DropItem* item : live) EXPECT_TRUE(InOwnPool(item));
    EXPECT_EQ(PoolSizes(), before);
    Step(10);
    EXPECT_TRUE(NoCallbacks());
    EXPECT_EQ(PoolSizes(), before);
}

TEST_F(ItemDropsTest, ChangeAllItemToNewItemReplacesWhatTheCheckerPicksInPlaceAtTheSameSpeed) {
    struct Case {
        const char* name;
        bool (*picks)(DropItem*);
    };
    const Case cases[] = {
        {"nothing", [](DropItem*) { return false; }},
        {"bombs", [](DropItem* i) { return dynamic_cast<DropItem_Bomb*>(i) != nullptr; }},
        {"everything", [](DropItem*) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items->DestroyAllItems();
        OneOfEach();
        Step(10);
        const std::vector<DropItem*> old = items->dropItems;
        std::vector<DropItem*> kept, replaced, created;
        for (DropItem* item : old) (c.picks(item) ? replaced : kept).push_back(item);
        std::vector<float> speeds;
        std::vector<Vector3> places;
        for (DropItem* item : replaced)
            speeds.push_back(item->currentSpeed), places.push_back(item->transform()->position());

        items->ChangeAllItemToNewItem(c.picks, [&](DropItem* target) {
            created.push_back(
                items->DropItemCoin(target->transform()->position(), nullptr, nullptr, nullptr, 500, false));
            return created.back();
        });

        // The untouched items keep their order; the new ones follow in the order of those they replace.
        std::vector<DropItem*> expected = kept;
        expected.insert(expected.end(), created.begin(), created.end());
        EXPECT_EQ(items->dropItems, expected);
        ASSERT_EQ(created.size(), replaced.size());
        for (size_t i = 0; i < created.size(); ++i) {
            EXPECT_TRUE(InOwnPool(replaced[i]));
            EXPECT_EQ(created[i]->currentSpeed, speeds[i]);
            EXPECT_EQ(created[i]->transform()->position(), places[i]);
            EXPECT_EQ(static_cast<DropItem_Coin*>(created[i])->score(), 500);
        }
        EXPECT_TRUE(NoCallbacks());
        Step();
        for (size_t i = 0; i < created.size(); ++i) EXPECT_LT(Y(created[i]), places[i].y);
    }
}

// A pool that hands out an object without a falling item (a template wired to the wrong builder): the
// object goes straight back to its pool and the mistake is reported, it is not left in play and lost.
TEST_F(ItemDropsTest, APooledObjectWithoutAnItemGoesBackToItsPoolAndIsReported) {
    ferrow::ObjectPool* plain = PoolOfPlainObjects();
    items->coinItemPool = plain;
    const size_t free = plain->unusedInstances.size();
    engine::LogCapture capture;
    EXPECT_EQ(Coin(Clear), nullptr);
    EXPECT_EQ(capture.Count("[ItemDrops]PutIntoPlay(). No DropItem on Plain"), 1);
    EXPECT_EQ(plain->unusedInstances.size(), free);
    for (engine::GameObject* o : plain->unusedInstances) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(LiveItems(), 0);
}
