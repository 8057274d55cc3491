/*
 * Checks which item the board drops next, in which lane and with which coin value, by calling the
 * choice and the create methods directly on a paused board. Three counters drive the choice: an
 * ordinary coin raises them all, and a bomb, fish or rainbow coin sets its own back to zero. Some
 * tests set the counters and compare outcomes or shares over many tries. Others seed the shared
 * generator, replay the draws by hand and expect the board to arrive at the same item, so the
 * number and order of draws are part of what is tested.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>

#include "BoardFixture.h"
#include "round/DropItem_Bomb.h"
#include "round/DropItem_Coin.h"
#include "round/DropItem_Fish.h"
#include "round/DropItem_RainbowCoin.h"

namespace {
template <class T>
bool Is(DropItem* item) {
    return dynamic_cast<T*>(item) != nullptr;
}
}  // namespace

class BoardItemChoice : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Play();
        board->Pause();  // the schedules hold; the test makes the choices itself
    }
    DropItem* Choose() {
        DropItem* item = board->GetDropItem();
        return item;
    }
    void Clear() { round.itemDrops->DestroyAllItems(); }
};

TEST_F(BoardItemChoice, FirstFiveChoicesOfAGradeOneRoundAreCoinsThenBombsComeHalfTheTime) {
    // The counter starts below grade 1's gap of 5, so the first five choices cannot be bombs, and
    // each coin adds one: 0 to 5.
    board->coinCountForBomb = 0;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Is<DropItem_Coin>(Choose())) << "choice " << i;
    EXPECT_EQ(board->coinCountForBomb, 5);
    int bombs = 0;
    for (int i = 0; i < 400; ++i) {
        board->coinCountForBomb = 5;
        // A coin raises these two as well; left to grow over 400 choices they would reach 90 and
        // 115 and bring rainbow coins and fish into the count.
        board->coinCountForFish = board->coinCountForRainbowCoin = 0;
        DropItem* item = Choose();
        if (Is<DropItem_Bomb>(item)) {
            ++bombs;
            EXPECT_EQ(board->coinCountForBomb, 0);
        } else {
            EXPECT_EQ(board->coinCountForBomb, 6);  // a coin there keeps the next choice even
        }
        Clear();
    }
    // 400 even tosses give 200 bombs with a standard deviation of 10, so the margin is four
    // deviations.
    EXPECT_NEAR(bombs, 200, 40);
}

TEST_F(BoardItemChoice, BombGapShrinksWithTheGrade) {
    const std::pair<int, int> gradeGap[] = {{1, 5}, {3, 5}, {4, 4}, {6, 4}, {7, 3}, {9, 3}, {10, 2}};
    for (auto [grade, gap] : gradeGap) {
        board->SetDifficulty(grade);
        int bombsBelowGap = 0, bombsAtGap = 0;
        for (int i = 0; i < 200; ++i) {
            board->coinCountForFish = board->coinCountForRainbowCoin = 0;
            // One below the gap a single bomb in 200 choices is an error; at the gap about 100 of
            // 200 are bombs, well over the 60 asked for.
            board->coinCountForBomb = gap - 1;
            bombsBelowGap += Is<DropItem_Bomb>(Choose());
            board->coinCountForBomb = gap;
            bombsAtGap += Is<DropItem_Bomb>(Choose());
            Clear();
        }
        EXPECT_EQ(bombsBelowGap, 0) << "grade " << grade;
        EXPECT_GT(bombsAtGap, 60) << "grade " << grade;
    }
}

TEST_F(BoardItemChoice, FishComesBeforeADueRainbowCoin) {
    board->coinCountForBomb = 0;
    // One coin takes both counters to their limits at once, 114 to 115 and 89 to 90. The fish is
    // then tested first and leaves the rainbow counter at 90, so the rainbow coin comes with the
    // next choice instead of being lost.
    board->coinCountForFish = 114;
    board->coinCountForRainbowCoin = 89;
    EXPECT_TRUE(Is<DropItem_Coin>(Choose()));
    EXPECT_EQ(board->coinCountForFish, 115);
    EXPECT_EQ(board->coinCountForRainbowCoin, 90);
    EXPECT_TRUE(Is<DropItem_Fish>(Choose()));
    EXPECT_EQ(board->coinCountForFish, 0);
    EXPECT_EQ(board->coinCountForRainbowCoin, 90);
    EXPECT_TRUE(Is<DropItem_RainbowCoin>(Choose()));
    EXPECT_EQ(board->coinCountForRainbowCoin, 0);
}

TEST_F(BoardItemChoice, DuringTheFishEffectEveryChoiceIsAPlainGoldCoinAndNoCounterMoves) {
    board->isActiveFishEffect = true;
    // All three counters stand past their limits, so a bomb, fish or rainbow coin would show up if
    // the effect did not come first.
    board->coinCountForBomb = 9;
    board->coinCountForFish = 200;
    board->coinCountForRainbowCoin = 200;
    for (int i = 0; i < 30; ++i) {
        auto* coin = dynamic_cast<DropItem_Coin*>(Choose());
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->score(), 500);
        EXPECT_EQ(coin->coinColor(), engine::Color::white());
        EXPECT_EQ(coin->coinSpriteRenderer->sprite(), round.itemDrops->baseCoinSprite);
    }
    EXPECT_EQ(board->coinCountForBomb, 9);
    EXPECT_EQ(board->coinCountForFish, 200);
    EXPECT_EQ(board->coinCountForRainbowCoin, 200);
}

TEST_F(BoardItemChoice, CoinMixFollowsTheGradeRowAndZeroWeightsNeverOccur) {
    for (int grade : {1, 5, 6, 10}) {
        board->SetDifficulty(grade);
        std::map<int, int> counts;
        const int n = 3000;
        for (int i = 0; i < n; ++i) {
            auto* coin = static_cast<DropItem_Coin*>(board->CreateCoin());
            counts[coin->score()]++;
            Clear();
        }
        const auto& row = board->coinRatioWithDifficulty[static_cast<size_t>(grade - 1)];
        // Weights are percentages. With 3000 coins the standard deviation is at most about 0.9
        // points, so a margin of 3 fits even a weight of 50; a zero weight gets no margin.
        for (size_t k = 0; k < 5; ++k) {
            const int seen = counts[board->coinScores[k]];
            if (row[k] == 0)
                EXPECT_EQ(seen, 0) << "grade " << grade << " score " << board->coinScores[k];
            else
                EXPECT_NEAR(seen * 100.0 / n, row[k], 3.0)
                    << "grade " << grade << " score " << board->coinScores[k];
        }
    }
}

TEST_F(BoardItemChoice, CoinsCarryTheirColourAndOwnEmblemAndTheGoldOneThePlainPicture) {
    board->SetDifficulty(4);  // every kind has a weight at grade 4
    std::map<int, DropItem_Coin*> byScore;
    // The coins are not cleared in between, as the map keeps pointers and a pooled coin could come
    // back with another score. The 400 is just a bound, and emplace keeps the first coin of each
    // score.
    for (int i = 0; i < 400 && byScore.size() < 5; ++i) {
        auto* coin = static_cast<DropItem_Coin*>(board->CreateCoin());
        byScore.emplace(coin->score(), coin);
    }
    ASSERT_EQ(byScore.size(), 5u);
    std::set<const engine::Sprite*> pictures;
    for (size_t k = 0; k < 4; ++k) {
        const int score = board->coinScores[k];
        DropItem_Coin* coin = byScore[score];
        EXPECT_EQ(coin->coinColor(), board->coinColors[k]);
        const engine::Sprite* picture = coin->coinSpriteRenderer->sprite();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->name, "coin_white_" + std::to_string(score));
        pictures.insert(picture);
    }
    EXPECT_EQ(pictures.size(), 4u);  // the emblem tells every tinted value apart
    EXPECT_EQ(byScore[500]->coinSpriteRenderer->sprite(), round.itemDrops->baseCoinSprite);
    EXPECT_EQ(byScore[25]->coinColor(), engine::Color::white());  // tinted white

    // A tinted coin of a value without an emblem of its own keeps the plain tintable picture.
    auto* odd = static_cast<DropItem_Coin*>(round.itemDrops->DropItemCoin(
        {40, 0, 0}, nullptr, nullptr, nullptr, 75, engine::Color(1, 0, 0), true));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->coinSpriteRenderer->sprite(), round.itemDrops->customColorCoinSprite);
    EXPECT_EQ(odd->coinColor(), engine::Color(1, 0, 0));
}

TEST_F(BoardItemChoice, ItemsStartAtTheTopInTheirLaneAndBombsAreMostlyAimed) {
    const int aimed = 3;
    board->currentDropItemIdx = aimed;
    auto laneOf = [&](DropItem* item) {
        for (int lane = 0; lane < 8; ++lane)
            if (std::abs(item->transform()->position().x -
                         round.tiles->GetItemDropWorldPositionOnTile(lane, 8).x) < 1e-3f)
                return lane;
        return -1;
    };
    struct Case {
        const char* what;
        std::function<DropItem*()> make;
        // A bomb, for example, gets 0.90 + 0.10 / 8 = 0.9125, since the random tenth also hits the
        // aimed lane once in eight; a fish is not aimed and gets 0.125.
        double aimedShare;  // chance the lane is the aimed one: aimed draws plus random hits
    } cases[] = {
        {"bomb", [&] { return board->CreateBomb(); }, 0.90 + 0.10 / 8},
        {"coin", [&] { return board->CreateCoin(); }, 0.10 + 0.90 / 8},
        {"gold coin", [&] { return board->CreateGoldCoin(); }, 0.10 + 0.90 / 8},
        {"rainbow coin", [&] { return board->CreateRainbowCoin(); }, 0.10 + 0.90 / 8},
        {"fish", [&] { return board->CreateFish(); }, 1.0 / 8},
    };
    for (auto& c : cases) {
        int hits = 0;
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            DropItem* item = c.make();
            int lane = laneOf(item);
            ASSERT_GE(lane, 0) << c.what;
            EXPECT_FLOAT_EQ(item->transform()->position().y, board->ltPosition.y);
            hits += lane == aimed;
            Clear();
        }
        EXPECT_NEAR(hits / double(n), c.aimedShare, 0.035) << c.what;
    }
}

// The draws of one choice, replayed on a copy of the shared generator's sequence: what the rules say
// the choice makes, drawing in the order the rules give (the bomb's coin toss, then the lane, then the
// coin kind).
namespace {
struct Made {
    const char* kind;
    int lane;
    int score;  // coins only
    bool operator==(const Made&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Made& m) {
    return os << m.kind << " lane " << m.lane << " score " << m.score;
}
// Takes one draw when aimed and two otherwise: at 10 percent a first draw of 9 gives the aimed
// lane, while 10 leads to a second draw from 0 to 7. The count matters because a coin's kind is
// drawn after the lane.
int LaneFor(int aimedPercent, int aimed) {
    return engine::Random::Range(0, 99) < aimedPercent ? aimed : engine::Random::Range(0, 7);
}
// The tests stand in order of precedence, and a match returns before any later draw is made. The
// counters are read here, so the prediction has to come before the choice that changes them.
Made Predict(const Board& b) {
    if (b.isActiveFishEffect) return {"Coin", LaneFor(10, b.currentDropItemIdx), 500};
    if (b.coinCountForFish >= 115) return {"Fish", engine::Random::Range(0, 7), 0};
    if (b.coinCountForRainbowCoin >= 90) return {"RainbowCoin", LaneFor(10, b.currentDropItemIdx), 0};
    const int grade = b.currentDifficulty;
    const int gap = grade <= 3 ? 5 : grade <= 6 ? 4 : grade <= 9 ? 3 : 2;
    // The toss is drawn only once the gap is reached, through the short-circuit; an extra draw
    // would shift the lane and coin kind behind it.
    if (b.coinCountForBomb >= gap && engine::Random::Range(0, 99) >= 50)
        return {"Bomb", LaneFor(90, b.currentDropItemIdx), 0};
    const int lane = LaneFor(10, b.currentDropItemIdx);
    int a = engine::Random::Range(1, 100);
    const auto& row = b.coinRatioWithDifficulty[static_cast<size_t>(grade - 1)];
    // Weights are taken off the draw until the rest fits. At grade 1 a draw of 97 loses 50, then
    // 46, and the remaining 1 falls into the next non-zero weight, score 100. The rest stays at
    // least 1, so a zero weight is passed over.
    size_t kind = 0;
    while (kind < 4 && a > row[kind]) a -= row[kind++];
    return {"Coin", lane, b.coinScores[kind]};
}
}  // namespace

TEST_F(BoardItemChoice, EveryChoiceDrawsTossThenLaneThenCoinKindInThatOrder) {
    auto laneOf = [&](DropItem* item) {
        for (int lane = 0; lane < 8; ++lane)
            if (std::abs(item->transform()->position().x -
                         round.tiles->GetItemDropWorldPositionOnTile(lane, 8).x) < 1e-3f)
                return lane;
        return -1;
    };
    auto kindOf = [](DropItem* item) {
        return Is<DropItem_Bomb>(item)          ? "Bomb"
               : Is<DropItem_Coin>(item)        ? "Coin"
               : Is<DropItem_RainbowCoin>(item) ? "RainbowCoin"
               : Is<DropItem_Fish>(item)        ? "Fish"
                                                : "?";
    };
    struct Case {
        const char* what;
        int grade, bombCount, fishCount, rainbowCount;
        bool fishEffect;
    } cases[] = {
        {"grade 1, bomb due", 1, 5, 0, 0, false}, {"grade 1, bomb not due", 1, 4, 0, 0, false},
        {"grade 6, bomb due", 6, 4, 0, 0, false}, {"grade 10, bomb due", 10, 2, 0, 0, false},
        {"fish due", 3, 9, 115, 90, false},       {"rainbow coin due", 3, 9, 10, 90, false},
        {"fish effect", 10, 9, 200, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->SetDifficulty(c.grade);
        board->isActiveFishEffect = c.fishEffect;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            // Moves the aimed lane through all eight. The counters are set again for each seed
            // because the choice before has moved them.
            board->currentDropItemIdx = static_cast<int>(seed % 8);
            board->coinCountForBomb = c.bombCount;
            board->coinCountForFish = c.fishCount;
            board->coinCountForRainbowCoin = c.rainbowCount;
            engine::Random::Seed(seed);
            const Made expected = Predict(*board);
            engine::Random::Seed(seed);
            DropItem* item = Choose();
            auto* coin = dynamic_cast<DropItem_Coin*>(item);
            const Made made{kindOf(item), laneOf(item), coin ? coin->score() : 0};
            ASSERT_EQ(made, expected) << "seed " << seed;
            Clear();
        }
    }
}

// The coin kind at grade 1 by the value of its draw, boundaries included.
TEST_F(BoardItemChoice, GradeOneCoinKindByDraw) {
    auto scoreFor = [](int a) { return a <= 50 ? 25 : a <= 96 ? 50 : a <= 99 ? 100 : 500; };
    std::set<int> boundariesSeen;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        // CreateCoin draws the lane before the kind, so the lane's one or two draws are thrown
        // away here to reach the one that picks the coin.
        engine::Random::Seed(seed);
        if (engine::Random::Range(0, 99) >= 10) engine::Random::Range(0, 7);  // the lane's draws
        const int a = engine::Random::Range(1, 100);
        engine::Random::Seed(seed);
        auto* coin = static_cast<DropItem_Coin*>(board->CreateCoin());
        ASSERT_EQ(coin->score(), scoreFor(a)) << "draw " << a;
        // These are the first and last draws of the ranges 1 to 50, 51 to 96, 97 to 99 and 100;
        // the size check at the end makes sure the seeds met every one.
        if (a == 1 || a == 50 || a == 51 || a == 96 || a == 97 || a == 99 || a == 100)
            boundariesSeen.insert(a);
        Clear();
    }
    EXPECT_EQ(boundariesSeen.size(), 7u);
}
