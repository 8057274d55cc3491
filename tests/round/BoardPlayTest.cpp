#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/FramePool.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "round/DropItem_Bomb.h"
#include "round/DropItem_Coin.h"
#include "round/DropItem_RainbowCoin.h"
#include "round/ShowAddScoreEffect.h"
#include "util/ObjectPool.h"

using engine::Vector3;

namespace {
// Captures the trace for as long as it lives, also when a test stops at a failed assertion.
struct TraceCapture {
    std::string lines;
    // The trace is handed the address of `lines`, so this object has to stay in place while it
    // captures; the destructor ends the capture before the string goes.
    TraceCapture() { engine::Trace::CaptureTo(&lines); }
    ~TraceCapture() { engine::Trace::Close(); }
    // `fields` has to follow the event name directly. A text that ends in a brace, such as
    // ,"dir":-1}, also proves that no further field comes after it.
    bool Has(const std::string& ev, const std::string& fields = "") const {
        return lines.find("\"ev\":\"" + ev + "\"" + fields) != std::string::npos;
    }
    bool Matches(const std::string& pattern) const { return std::regex_search(lines, std::regex(pattern)); }
    // Gives npos when the event is missing. That is the largest size there is, so a "comes before"
    // check first needs a test that the later event is there.
    size_t At(const std::string& ev) const { return lines.find("\"ev\":\"" + ev + "\""); }
};
}  // namespace

// Rounds played frame by frame. Unless a test is about contacts, the penguin's collider is off so the
// falling items leave it alone.
class BoardPlay : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The flag is copied inside the event, which shows whether isGameOver was already set when
        // the listeners were told.
        board->GameOverEvt.Add(this, [this] {
            ++gameOvers;
            gameOverWasFlagged = board->isGameOver;
        });
        board->FallingPenguinEvt.Add(this, [this] { ++falls; });
        // A shielded hit arrives as false and an unshielded one as true, so the vector holds both
        // the number of hits and their outcome.
        board->HitBombEvt.Add(this, [this](bool damaged) { bombHits.push_back(damaged); });
        board->EndSkillEvt.Add(this, [this](SkillType s) { endedSkills.push_back(s); });
    }
    void Untouchable() { round.penguin->GetComponent<engine::BoxCollider>()->SetEnabled(false); }
    // Keeps the penguin pressed against the end away from tile `idx`, so that tile's drop spares it.
    void MoveAwayFrom(int idx) {
        // Tiles 0 and 1 send the penguin to the right end, 2 and 3 to the left.
        int dir = idx <= 1 ? 1 : -1;
        Vector3 end = (dir > 0 ? board->GetRightWorldPosition() : board->GetLeftWorldPosition()) +
                      board->GetPenguinHeightOffset();
        round.penguin->transform()->SetPosition(end);
        // The run has to point at the same end, or the penguin would walk back over the tiles from
        // the next step on.
        board->currentPenguinMoveDir = dir;
    }
    DropItem* BombOnPenguin() {
        DropItem* bomb = board->CreateBomb();
        // Placed 1.5 below the penguin's position so that the next step finds the two touching;
        // the hit does not come before that Step().
        bomb->transform()->SetPosition(PenguinPosition() + Vector3{0, -1.5f, 0});
        return bomb;
    }

    int gameOvers = 0, falls = 0;
    bool gameOverWasFlagged = false;
    std::vector<bool> bombHits;
    std::vector<SkillType> endedSkills;
};

TEST_F(BoardPlay, PenguinRunsRightToTheEndAndStaysPressedThereUntilTurned) {
    Untouchable();
    Play();
    const Vector3 end = board->GetRightWorldPosition() + board->GetPenguinHeightOffset();
    Step(30);
    // Half a second at 3 units is 1.5; the margin covers one more frame of 0.05, as the round's
    // first step is taken inside Play().
    EXPECT_NEAR(PenguinPosition().x, 0.5f * 3, 0.06f);  // 3 units a second
    StepSeconds(3);
    EXPECT_NEAR(PenguinPosition().x, end.x, 1e-5f);
    EXPECT_NEAR(PenguinPosition().y, end.y, 1e-5f);
    const Vector3 pressed = PenguinPosition();
    Step(10);
    EXPECT_EQ(PenguinPosition(), pressed);
    board->MoveTurnPenguin();
    Step();
    EXPECT_LT(PenguinPosition().x, end.x);  // leaves the end in the very next step
    EXPECT_EQ(round.penguin->dir, -1);
}

TEST_F(BoardPlay, SpeedSkillDoublesTheRunForItsDurationThenEndsOnce) {
    Untouchable();
    Play();
    Step();
    float before = PenguinPosition().x;
    // The same six frames are measured before and after the skill starts, so the comparison does
    // not depend on the run speed itself.
    Step(6);
    const float normal = PenguinPosition().x - before;
    board->UseSkill(SkillType::Speed, 10);
    EXPECT_FLOAT_EQ(board->currentMoveSpeedRate, 2);
    EXPECT_TRUE(round.penguin->skillEffectSpeed->gameObject()->activeSelf());
    before = PenguinPosition().x;
    Step(6);
    EXPECT_NEAR(PenguinPosition().x - before, 2 * normal, 1e-3f);
    // Six frames have passed since the skill began, so this stops at 9.9 s, and the 0.4 s after it
    // go past the end at 10.
    StepSeconds(9.8f);
    EXPECT_TRUE(endedSkills.empty());
    StepSeconds(0.4f);
    EXPECT_EQ(endedSkills, std::vector<SkillType>{SkillType::Speed});
    EXPECT_FLOAT_EQ(board->currentMoveSpeedRate, 1);
    EXPECT_FALSE(round.penguin->skillEffectSpeed->gameObject()->activeSelf());
}

TEST_F(BoardPlay, SkillsOverlapWithoutTouchingEachOtherAndAnUnknownOneIsLoggedTwice) {
    Untouchable();
    Play();
    engine::LogCapture log;
    board->UseSkill(SkillType::Feather, 10);
    // Feather runs from 0 to 10 s; Shield and Max start at 2 s and end at 7 and 5. The checks
    // stand at 5.1, 7.1 and 10.2 s, so each end is seen alone while the skills still running have
    // to keep their effect.
    StepSeconds(2);
    board->UseSkill(SkillType::Shield, 5);
    // An unknown skill still takes its time and raises the end event; it logs once when it starts
    // and once when it ends.
    board->UseSkill(SkillType::Max, 3);
    EXPECT_EQ(log.Count("[Board]SkillProc not implement. Max"), 1);
    EXPECT_FLOAT_EQ(round.itemDrops->currentSpeedRate, 0.5f);
    EXPECT_FALSE(board->isCurrentBombDamageEffect);
    StepSeconds(3.1f);
    EXPECT_EQ(log.Count("[Board]SkillProc not implement. Max"), 2);
    EXPECT_EQ(endedSkills, std::vector<SkillType>{SkillType::Max});
    StepSeconds(2);
    EXPECT_TRUE(board->isCurrentBombDamageEffect);
    EXPECT_FLOAT_EQ(round.itemDrops->currentSpeedRate, 0.5f);
    StepSeconds(3.1f);
    EXPECT_FLOAT_EQ(round.itemDrops->currentSpeedRate, 1);
    EXPECT_EQ(endedSkills, (std::vector<SkillType>{SkillType::Max, SkillType::Shield, SkillType::Feather}));
}

// What the display's skill rings read: the time left counts down with the skill's own wait, stands still
// while the board is paused, and is gone once the skill has ended or the board was stopped by a bomb.
TEST_F(BoardPlay, ASkillsTimeLeftFollowsItsWaitAndIsGoneWhenItEnds) {
    Untouchable();
    Play();
    EXPECT_EQ(board->SkillTimeLeft(SkillType::Speed), 0);
    EXPECT_EQ(board->SkillDuration(SkillType::Speed), 0);
    board->UseSkill(SkillType::Speed, 10);
    board->UseSkill(SkillType::Shield, 5);
    EXPECT_FLOAT_EQ(board->SkillTimeLeft(SkillType::Speed), 10);
    EXPECT_FLOAT_EQ(board->SkillDuration(SkillType::Shield), 5);
    EXPECT_EQ(board->SkillTimeLeft(SkillType::Feather), 0);
    StepSeconds(2);
    EXPECT_NEAR(board->SkillTimeLeft(SkillType::Speed), 8, 1e-3f);
    board->Pause();
    // The 3 paused seconds must not be taken off: 10 - 2 leaves 8 before and after.
    StepSeconds(3);
    EXPECT_NEAR(board->SkillTimeLeft(SkillType::Speed), 8, 1e-3f);
    board->Resume();
    // Brings the played time to 5.05 s: the shield's 5 are over, and the speed skill has about
    // 4.95 left of its 10.
    StepSeconds(3.05f);
    EXPECT_EQ(endedSkills, std::vector<SkillType>{SkillType::Shield});
    EXPECT_EQ(board->SkillTimeLeft(SkillType::Shield), 0);
    EXPECT_EQ(board->SkillDuration(SkillType::Shield), 0);
    EXPECT_NEAR(board->SkillTimeLeft(SkillType::Speed), 5, 0.1f);
    EXPECT_FLOAT_EQ(board->SkillDuration(SkillType::Speed), 10);
    board->StopAllRoutines();  // what a bomb without a shield does: the skill is cut short
    EXPECT_EQ(board->SkillTimeLeft(SkillType::Speed), 0);
    engine::LogCapture log;
    board->UseSkill(SkillType::Max, 3);  // no such skill: nothing to show
    EXPECT_EQ(board->SkillTimeLeft(SkillType::Max), 0);
}

TEST_F(BoardPlay, FeatherSlowsTheItemsAlreadyFallingAtOnce) {
    Untouchable();
    Play();
    Step(20);
    ASSERT_GT(LiveItems(), 0);
    DropItem* item = round.itemDrops->dropItems.front();
    float y0 = item->transform()->position().y;
    Step();
    const float full = y0 - item->transform()->position().y;
    board->UseSkill(SkillType::Feather, 10);
    y0 = item->transform()->position().y;
    // The item gains 10 units a second squared before it moves, and the halved rate cuts the
    // distance, not that gain. From a speed of 2 it gets 2.167, and the step is 2.167 * 0.5 / 60 =
    // 0.018.
    const float speed = item->currentSpeed + 10 * Dt;
    Step();
    EXPECT_NEAR(y0 - item->transform()->position().y, Dt * speed * 0.5f, 1e-5f);
    EXPECT_GT(full, 0);
}

TEST_F(BoardPlay, FallingThroughAMissingTileEndsTheRoundTwoSecondsLater) {
    Untouchable();
    Play();
    Step();
    const int under = board->currentTileIdx;
    // The tile shakes for 0.5 s and is then gone for 5, so at 0.4 s it still carries the penguin.
    round.tiles->StartDropTile(under, 0.5f, 5);
    StepSeconds(0.4f);
    EXPECT_EQ(falls, 0);  // still shaking: the penguin stands on
    // Run back and forth on the shaking tile until it goes.
    int frame = 0;
    while (falls == 0 && frame < 60) {
        // Turning whenever another tile is underfoot brings the penguin back, so it is near the
        // hole when the tile goes. The 60 frames bound the loop, and the assertion after it
        // catches a fall that did not come.
        if (board->currentTileIdx != under) board->MoveTurnPenguin();
        Step();
        ++frame;
    }
    ASSERT_EQ(falls, 1);
    TraceCapture afterFall;  // both schedules end at their next test: no item, no further tile drop
    EXPECT_TRUE(board->isFallingPenguin);
    EXPECT_FALSE(round.penguin->IsLive());
    const int dirAtFall = board->currentPenguinMoveDir;
    board->MoveTurnPenguin();  // ignored while falling
    EXPECT_EQ(board->currentPenguinMoveDir, dirAtFall);
    StepSeconds(1.9f);
    EXPECT_EQ(gameOvers, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(gameOverWasFlagged);
    EXPECT_EQ(falls, 1);
    // Long enough to pass the 10 s tile wait and many item waits, so a schedule still running
    // would show in the trace, and a second end of the round in the counter.
    StepSeconds(20);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(afterFall.Has("Board.Drop"));
    EXPECT_FALSE(afterFall.Has("Tiles.StartDropTile"));
}

TEST_F(BoardPlay, PausingDuringTheFallFreezesThePenguinAndTheClock) {
    Untouchable();
    Play();
    Step();
    round.tiles->StartDropTile(board->currentTileIdx, 0, 5);
    Step(3);
    ASSERT_EQ(falls, 1);
    Step(20);
    board->Pause();
    const Vector3 p = PenguinPosition();
    const auto r = round.penguin->transform()->rotation();
    StepSeconds(5);
    EXPECT_EQ(PenguinPosition(), p);
    EXPECT_EQ(round.penguin->transform()->rotation(), r);
    EXPECT_EQ(gameOvers, 0);
    board->Resume();
    Step();
    EXPECT_LT(PenguinPosition().y, p.y);
    // Twenty frames of the fall, about 0.33 s, were played before the pause, so the fall has now
    // lasted over 2.1 s. Had the paused 5 s counted, the round would have ended before Resume().
    StepSeconds(1.8f);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(BoardPlay, ItemsComeEveryFifthOfASecondAtGradeOneAndFasterAtGradeTen) {
    Untouchable();
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    Play();
    auto dropFrames = [&] {
        std::vector<int> frames;
        size_t at = 0;
        while ((at = trace.find("\"ev\":\"Board.Drop\"", at)) != std::string::npos) {
            // The frame number stands before the event on a trace line, so the search goes back
            // from the event to the nearest one.
            size_t f = trace.rfind("\"f\":", at);
            frames.push_back(std::stoi(trace.substr(f + 4)));
            ++at;
        }
        return frames;
    };
    StepSeconds(10);
    auto frames = dropFrames();
    // The 600 frames hold 600 / 12 = 50 waits, or 46 when each takes 13 frames, and one item falls
    // at the very start: that allows 46 to 51.
    EXPECT_LE(frames.size(), 51u);
    EXPECT_GE(frames.size(), 46u);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - frames[i - 1], 12);
        EXPECT_LE(frames[i] - frames[i - 1], 13);
    }
    // Leaves just the drops made from here on to measure; the loop below begins at 2, so the first
    // gap after the change is not checked.
    trace.clear();
    board->SetDifficulty(10);
    Step(60);
    frames = dropFrames();
    for (size_t i = 2; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] - frames[i - 1], 7);  // 0.11 s rounds up to 7 frames
    engine::Trace::Close();
}

TEST_F(BoardPlay, TileDropCycleShakesAtTenSecondsIsGoneFromThirteenToEighteenAndRepeats) {
    Untouchable();
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    Play();
    // Gives the time of the nth such event, counted from 0, or -1 when there are fewer, which is
    // far from every expected time. The time stands before the event on its line, hence the search
    // backwards.
    auto timeOf = [&](const std::string& ev, int nth = 0) {
        size_t at = 0;
        for (int i = 0; i <= nth; ++i) {
            at = trace.find("\"ev\":\"" + ev + "\"", at);
            if (at == std::string::npos) return -1.0;
            ++at;
        }
        size_t t = trace.rfind("\"t\":", at);
        return std::stod(trace.substr(t + 4));
    };
    for (int frame = 0; frame < 60 * 29; ++frame) {
        // Keep the penguin off the tile that is about to go.
        size_t last = trace.rfind("Tiles.StartDropTile");
        if (last != std::string::npos) {
            int idx = std::stoi(trace.substr(trace.find("\"idx\":", last) + 6));
            // A tile shakes for 3 s before it goes, so putting the penguin at the far end twice a
            // second is early enough.
            if (frame % 30 == 0) MoveAwayFrom(idx);
        }
        Step();
    }
    // One cycle is a wait of 10 s, 3 s of shaking and 5 s without the tile, so the second drop
    // starts at 10 + 3 + 5 + 10 = 28 s.
    EXPECT_NEAR(timeOf("Tiles.StartDropTile"), 10.0, 0.05);
    EXPECT_NEAR(timeOf("Tiles.TileGone"), 13.0, 0.05);
    EXPECT_NEAR(timeOf("Tiles.TileBack"), 18.0, 0.05);
    EXPECT_NEAR(timeOf("Tiles.StartDropTile", 1), 28.0, 0.1);
    EXPECT_EQ(falls, 0);
    engine::Trace::Close();
}

TEST_F(BoardPlay, PauseFreezesTimersItemsAndPenguinAtOnce) {
    Untouchable();
    Play();
    StepSeconds(5);
    board->Pause();
    const int items = LiveItems();
    const Vector3 p = PenguinPosition();
    ASSERT_GT(items, 0);
    const float itemY = round.itemDrops->dropItems.back()->transform()->position().y;
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    StepSeconds(5);
    EXPECT_EQ(LiveItems(), items);
    EXPECT_EQ(PenguinPosition(), p);
    EXPECT_FLOAT_EQ(round.itemDrops->dropItems.back()->transform()->position().y, itemY);
    EXPECT_EQ(trace.find("Board.Drop"), std::string::npos);
    board->Resume();
    StepSeconds(4.9f);  // 5 s of the first 10-s tile wait were played before the pause
    EXPECT_EQ(trace.find("Tiles.StartDropTile"), std::string::npos);
    StepSeconds(0.2f);
    EXPECT_NE(trace.find("Tiles.StartDropTile"), std::string::npos);
    engine::Trace::Close();
}

TEST_F(BoardPlay, BombWithoutShieldFreezesTheBoardAndEndsTheRoundAfterItsExplosion) {
    Play();
    Step();
    BombOnPenguin();
    // The contact is settled in this one step: the hit event, the sprite and isGameOver come at
    // once, while the end-of-game event waits two seconds for the explosion.
    Step();
    ASSERT_EQ(bombHits, std::vector<bool>{true});
    EXPECT_FALSE(round.penguin->IsLive());
    EXPECT_EQ(round.penguin->sprRenderer->sprite(), round.penguin->penguinAniSprites[3]);
    EXPECT_TRUE(board->isGameOver);
    EXPECT_EQ(board->currentPlayBombEffect.size(), 1u);
    const Vector3 p = PenguinPosition();
    BombOnPenguin();  // a second bomb passes through the dead penguin
    TraceCapture frozen;
    StepSeconds(1.9f);
    EXPECT_EQ(bombHits.size(), 1u);
    EXPECT_EQ(PenguinPosition(), p);  // the run stopped
    EXPECT_EQ(gameOvers, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(falls, 0);
    EXPECT_TRUE(board->currentPlayBombEffect.empty());
    StepSeconds(10);  // the schedules stopped with the run: no item and no tile drop since the bomb
    EXPECT_FALSE(frozen.Has("Board.Drop"));
    EXPECT_FALSE(frozen.Has("Tiles.StartDropTile"));
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(BoardPlay, ShieldAbsorbsABombAndTheRoundGoesOn) {
    Play();
    Step();
    board->UseSkill(SkillType::Shield, 5);
    BombOnPenguin();
    Step();
    ASSERT_EQ(bombHits, std::vector<bool>{false});
    EXPECT_TRUE(round.penguin->IsLive());
    EXPECT_EQ(board->currentPlayBombEffect.size(), 1u);
    // A penguin killed by the bomb would stand still, so a move within the next five frames shows
    // that the run went on.
    const Vector3 p = PenguinPosition();
    Step(5);
    EXPECT_NE(PenguinPosition(), p);
    StepSeconds(2.1f);
    EXPECT_TRUE(board->currentPlayBombEffect.empty());
    EXPECT_EQ(gameOvers, 0);
}

// As many pick-ups and explosions at once as the effect pools hold: their routines find frames made when
// the board was built, so the busiest moment of a late round takes none from the heap; each plays its
// effect for its two seconds as ever.
TEST_F(BoardPlay, EffectsPlayingAtOnceTakeNoNewRoutineFrames) {
    Untouchable();  // only the pick-ups played here
    Play();
    Step();
    // Without the shield the first explosion would count as a deadly hit and stop the board's
    // routines.
    board->UseSkill(SkillType::Shield, 5);
    // Made before the count is read, so whatever creating the coin allocates is not held against
    // the effects.
    DropItem* coin = board->CreateCoin();
    const std::uint64_t frames = engine::FramePool::heapAllocations();
    const int pickUps = board->getItemEffectPool->startCount, explosions = board->bombEffectPool->startCount;
    for (int i = 0; i < pickUps; ++i) board->HitCoinCallback(coin, PenguinPosition());
    for (int i = 0; i < explosions; ++i) board->HitBombCallback(nullptr, PenguinPosition());
    EXPECT_EQ(engine::FramePool::heapAllocations(), frames);
    EXPECT_EQ(board->currentPlayGetItemEffect.size(), static_cast<size_t>(pickUps));
    EXPECT_EQ(board->currentPlayBombEffect.size(), static_cast<size_t>(explosions));
    StepSeconds(2.1f);
    EXPECT_TRUE(board->currentPlayGetItemEffect.empty());
    EXPECT_TRUE(board->currentPlayBombEffect.empty());
}

TEST_F(BoardPlay, FishTurnsTheFieldIntoGoldCoinsInPlaceAndGoldFallsForThreeUnpausedSeconds) {
    Untouchable();
    Play();
    // The pause keeps the schedules from adding items while the field is laid out by hand.
    board->Pause();
    round.itemDrops->DestroyAllItems();
    DropItem* gold = board->CreateGoldCoin();
    board->SetDifficulty(1);
    DropItem* small = nullptr;
    // At grade 1 half of the coins score 25, so this ends soon. A new coin is the last in the
    // list, so pop_back takes out that very coin before it is destroyed; left in, it would upset
    // the count of four below.
    while (!small) {
        auto* c = static_cast<DropItem_Coin*>(board->CreateCoin());
        if (c->score() == 25)
            small = c;
        else {
            round.itemDrops->dropItems.pop_back();
            c->DestroyItem();
        }
    }
    DropItem* bomb = board->CreateBomb();
    DropItem* rainbow = board->CreateRainbowCoin();
    std::vector<Vector3> where;
    float speed = 1;
    for (DropItem* item : {gold, small, bomb, rainbow}) {
        // The items get speeds 1, 2, 3 and 4 in this order, so where[k] belongs to speed k + 1,
        // and a replacement that mixes up the place of one with the speed of another is caught.
        item->currentSpeed = speed++;
        where.push_back(item->transform()->position());
    }
    board->Resume();
    board->ChangeAllItemToGoldCoin();
    ASSERT_EQ(LiveItems(), 4);
    EXPECT_EQ(round.itemDrops->dropItems[0], gold);
    for (int i = 0; i < 4; ++i) {
        auto* coin = dynamic_cast<DropItem_Coin*>(round.itemDrops->dropItems[static_cast<size_t>(i)]);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->score(), 500);
    }
    // Replacements keep the place and speed of the item they replace; the originals are back in their pools.
    for (size_t i = 1; i < 4; ++i) {
        DropItem* coin = round.itemDrops->dropItems[i];
        bool matched = false;
        for (size_t k = 1; k < 4; ++k)
            matched |=
                coin->transform()->position() == where[k] && coin->currentSpeed == static_cast<float>(k + 1);
        EXPECT_TRUE(matched);
    }
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_FALSE(rainbow->gameObject()->activeSelf());
    // Two seconds before the pause and 1.1 after it make 3.1 played seconds, just over the
    // effect's three.
    StepSeconds(2);
    board->Pause();
    StepSeconds(10);
    EXPECT_TRUE(board->isActiveFishEffect);  // paused time does not count
    board->Resume();
    StepSeconds(1.1f);
    EXPECT_FALSE(board->isActiveFishEffect);
}

TEST_F(BoardPlay, DestroyGameClearsTheFieldAndTheNextRoundStartsFresh) {
    Play();
    Step();
    board->UseSkill(SkillType::Shield, 5);
    BombOnPenguin();
    Step();
    ASSERT_EQ(board->currentPlayBombEffect.size(), 1u);
    // Called in mid-explosion and under a shield, so the clean-up has to deal with running
    // routines, an effect and live items at once.
    board->DestroyGame();
    EXPECT_TRUE(board->currentPlayBombEffect.empty());
    EXPECT_EQ(LiveItems(), 0);
    EXPECT_TRUE(board->isPause);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(round.tiles->HasTile(i));
    EXPECT_EQ(board->runningRoutineCount(), 0);
    // Leaves a wrong grade and direction behind on purpose, so the checks below show that starting
    // a round resets them.
    board->SetDifficulty(7);
    board->currentPenguinMoveDir = -1;
    Play();
    EXPECT_EQ(board->currentDifficulty, 1);
    EXPECT_EQ(board->currentPenguinMoveDir, 1);
    EXPECT_EQ(round.penguin->dir, 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(round.tiles->HasTile(i));
    EXPECT_NEAR(PenguinPosition().x, 0, 0.06f);  // its first step ran inside PlayGame
    // DestroyGame cut the shield short, so its own ending did not switch bomb damage back on; the
    // new round has to do it.
    EXPECT_TRUE(board->isCurrentBombDamageEffect);
}

TEST_F(BoardPlay, FloatingScoreShowsHalfAPenguinAboveThePenguinWhateverItsSpriteScale) {
    Untouchable();
    Play();
    round.penguin->sprRenderer->transform()->SetLocalScale({0.5f, 0.5f, 1});
    round.showAddScoreEffect->penguin =
        nullptr;  // the point the board asks for, not the text's place beside it
    board->ShowAddScore(10);
    ASSERT_EQ(round.showAddScoreEffect->scoreTexts.size(), 1u);
    const Vector3 shown = round.showAddScoreEffect->scoreTexts[0]->transform()->position();
    EXPECT_NEAR(shown.y, PenguinPosition().y + 2.0f, 1e-4f);
    EXPECT_NEAR(shown.x, PenguinPosition().x, 1e-4f);
}

TEST_F(BoardPlay, EveryBoardEventAndOperationIsTracedWithItsArgument) {
    TraceCapture trace;
    Play();
    ASSERT_NE(trace.At("Board.Drop"), std::string::npos);
    EXPECT_LT(trace.At("Board.PlayGame"), trace.At("Board.Drop"));  // a round's first item comes after it
    EXPECT_TRUE(trace.Matches(
        R"("ev":"Board\.Drop","kind":"Coin","lane":[0-7],"score":(25|50|100|500),"gold":false\})"));
    Step();
    board->SetDifficulty(3);
    EXPECT_TRUE(trace.Has("Board.SetDifficulty", ",\"grade\":3}"));
    board->MoveTurnPenguin();
    EXPECT_TRUE(trace.Has("Board.MoveTurnPenguin", ",\"dir\":-1}"));
    board->Pause();
    board->Resume();
    EXPECT_TRUE(trace.Has("Board.Pause", "}"));
    EXPECT_TRUE(trace.Has("Board.Resume", "}"));

    // Taken by the penguin, under a shield.
    board->UseSkill(SkillType::Shield, 1);
    BombOnPenguin();
    Step();
    EXPECT_TRUE(trace.Has("Board.DestroyBombEvt", ",\"isHitPenguin\":true}"));
    EXPECT_TRUE(trace.Has("Board.HitBombEvt", ",\"isDamaged\":false}"));
    auto onPenguin = [&](DropItem* item) {
        item->transform()->SetPosition(PenguinPosition() + Vector3{0, -1.5f, 0});
        Step();
    };
    auto* coin = static_cast<DropItem_Coin*>(board->CreateCoin());
    const int score = coin->score();
    onPenguin(coin);
    EXPECT_TRUE(trace.Has("Board.DestroyCoinEvt", ",\"isHitPenguin\":true}"));
    EXPECT_TRUE(trace.Has("Board.HitCoinEvt", ",\"score\":" + std::to_string(score) + "}"));
    onPenguin(board->CreateRainbowCoin());
    EXPECT_TRUE(trace.Has("Board.DestroyRainbowCoinEvt", ",\"isHitPenguin\":true}"));
    EXPECT_TRUE(trace.Has("Board.HitRainbowCoinEvt", "}"));
    onPenguin(board->CreateFish());
    EXPECT_TRUE(trace.Has("Board.DestroyFishEvt", ",\"isHitPenguin\":true}"));
    EXPECT_TRUE(trace.Has("Board.HitFishEvt", "}"));

    // The fish effect's replacements are one line, not drops; what falls during it is gold.
    int toReplace = 0;
    // Counts what is not already a 500 coin. The number has to be above zero, or the traced
    // "replaced" value would prove nothing.
    for (DropItem* item : round.itemDrops->dropItems) {
        auto* c = dynamic_cast<DropItem_Coin*>(item);
        toReplace += !(c && c->score() == 500);
    }
    ASSERT_GT(toReplace, 0);
    // An event is one line of trace, so counting line breaks shows that the change writes a single
    // line however many items it swaps.
    const size_t drops = std::count(trace.lines.begin(), trace.lines.end(), '\n');
    board->ChangeAllItemToGoldCoin();
    EXPECT_EQ(static_cast<size_t>(std::count(trace.lines.begin(), trace.lines.end(), '\n')), drops + 1);
    EXPECT_TRUE(
        trace.Has("Board.ChangeAllItemToGoldCoin", ",\"replaced\":" + std::to_string(toReplace) + "}"));
    StepSeconds(0.5f);
    EXPECT_TRUE(trace.Matches(R"("ev":"Board\.Drop","kind":"Coin","lane":[0-7],"score":500,"gold":true\})"));
    StepSeconds(1);
    EXPECT_TRUE(trace.Has("Board.EndSkillEvt", ",\"skill\":\"Shield\"}"));

    // Passed by: the dodge line, then the remover.
    Untouchable();
    // With the collider off the items fall past the penguin, and a start 1 unit above the dodge
    // line lets both the dodge and the removal happen within 2 s.
    const Vector3 line = round.dodgeLine->transform()->position();
    for (DropItem* item :
         {board->CreateBomb(), board->CreateCoin(), board->CreateRainbowCoin(), board->CreateFish()})
        item->transform()->SetPosition({line.x, line.y + 1, 0});
    StepSeconds(2);
    for (const char* kind : {"Bomb", "Coin", "RainbowCoin", "Fish"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(trace.Has(std::string("Board.Dodge") + kind + "Evt", "}"));
        EXPECT_TRUE(trace.Has(std::string("Board.Destroy") + kind + "Evt", ",\"isHitPenguin\":false}"));
    }
    EXPECT_TRUE(trace.Matches(R"("ev":"Board\.Drop","kind":"Bomb","lane":[0-7]\})"));
    EXPECT_TRUE(trace.Matches(R"("ev":"Board\.Drop","kind":"RainbowCoin","lane":[0-7]\})"));
    EXPECT_TRUE(trace.Matches(R"("ev":"Board\.Drop","kind":"Fish","lane":[0-7]\})"));

    // A fall through a missing tile.
    const int under = board->currentTileIdx;
    // With no shake, both trace lines are written within this call, before any step.
    round.tiles->StartDropTile(under, 0, 5);
    const std::string idx = ",\"idx\":" + std::to_string(under) + "}";
    EXPECT_TRUE(trace.Has("Tiles.StartDropTile", idx));
    EXPECT_TRUE(trace.Has("Tiles.TileGone", idx));
    Step();
    EXPECT_TRUE(trace.Has("Board.FallingPenguinEvt", "}"));
    StepSeconds(2.1f);
    EXPECT_TRUE(trace.Has("Board.GameOverEvt", "}"));
    // The tile's 5 s run on past the end of the round: 2.1 + 3 s reach its return.
    StepSeconds(3);
    EXPECT_TRUE(trace.Has("Tiles.TileBack", idx));
    board->DestroyGame();
    EXPECT_TRUE(trace.Has("Board.DestroyGame", "}"));
}

TEST_F(BoardPlay, TileDropWaitShortensWithTheGradeFromTheNextCycleOn) {
    Untouchable();
    const struct {
        int grade;
        double wait;
    } cases[] = {{2, 10}, {3, 9}, {4, 9}, {5, 8}, {8, 7}, {9, 6}, {10, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        TraceCapture trace;
        board->DestroyGame();
        Play();
        board->SetDifficulty(c.grade);  // raised during the first wait, which stays 10 s
        std::vector<int> dropFrames;
        size_t seen = 0;
        for (int frame = 1; dropFrames.size() < 2 && frame < 60 * 40; ++frame) {
            Step();
            const size_t at = trace.lines.find("Tiles.StartDropTile", seen);
            if (at == std::string::npos) continue;
            seen = at + 1;
            dropFrames.push_back(frame);
            MoveAwayFrom(std::stoi(trace.lines.substr(trace.lines.find("\"idx\":", at) + 6)));
        }
        ASSERT_EQ(dropFrames.size(), 2u);
        EXPECT_NEAR(dropFrames[0] / 60.0, 10, 0.05);
        // From drop to drop there are 3 s of shaking, 5 s without the tile and the grade's wait:
        // 18 s at grade 2, 14 s at grade 9.
        EXPECT_NEAR((dropFrames[1] - dropFrames[0]) / 60.0, 8 + c.wait, 0.05);
        EXPECT_EQ(falls, 0);
    }
}

TEST_F(BoardPlay, FallDriftsAtTheBaseSpeedDropsAFixedAmountPerFrameAndSpinsAwayFromTheRun) {
    Untouchable();
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        board->DestroyGame();
        Play();
        board->UseSkill(SkillType::Speed, 10);  // the run doubles; the fall's drift does not
        if (dir < 0) board->MoveTurnPenguin();
        Step();
        // The counter runs on over both directions, so it is reset for the assertion to see this
        // fall alone.
        falls = 0;
        round.tiles->StartDropTile(board->currentTileIdx, 0, 5);
        Step();
        ASSERT_EQ(falls, 1);
        Vector3 last = PenguinPosition();
        for (int k = 2; k <= 90; ++k) {  // the fall's k-th step
            Step();
            const Vector3 p = PenguinPosition();
            // Sideways it is 0.05 a frame, the run speed without the skill. Downward the frame's
            // drop grows with the time fallen, 0.2 at step 30, and stays at 0.4 from step 60 on.
            EXPECT_NEAR(p.x - last.x, dir * 3 * Dt, 1e-4f) << "step " << k;
            EXPECT_NEAR(p.y - last.y, -0.4f * std::min(k * Dt, 1.0f), 1e-4f) << "step " << k;
            last = p;
            if (k == 10) {
                // Each step turns it by the share 4 × Δt of a 100-degree turn about the view
                // axis: running right it tips clockwise (its right side goes down), running left the
                // other way.
                const Vector3 side = round.penguin->transform()->rotation() * Vector3::right();
                // Ten steps turn it by 100 * 4 * 10 / 60 = 66.7 degrees, inside the half turn
                // either way that atan2 can tell apart.
                const float degrees = std::atan2(side.y, side.x) * 180 / 3.14159265f;
                EXPECT_NEAR(degrees, -dir * 100 * 4 * Dt * k, 0.05f);
            }
        }
    }
}

// The tile-drop schedule on its own (no run, no items), stepped a whole wait per frame: each drop
// draws once, and a second time only when it does not aim at the penguin's tile.
TEST_F(BoardPlay, TileDropMostlyAimsAtThePenguinsTileAndOtherwiseDrawsAnyTile) {
    Play();
    board->DestroyGame();  // ends the three routines of the round; the schedule is restarted alone
    round.tiles->CreateTiles(4);
    // DestroyGame leaves the board paused and without tiles, so what the schedule needs is put
    // back by hand.
    board->isPause = false;
    board->currentTileIdx = 2;
    TraceCapture trace;
    board->StartRoutine(board->ProcTileDrop());
    int aimed = 0;
    const int drops = 400;
    for (int i = 0; i < drops; ++i) {
        const std::uint64_t seed = 100 + static_cast<std::uint64_t>(i);
        engine::Random::Seed(seed);
        // A first draw of 30 or more aims at tile 2; below that a second draw picks any of the
        // four. The draws are made here in advance, and the seed is then set again so that the
        // schedule meets the same ones.
        const int expected = engine::Random::Range(0, 99) >= 30 ? 2 : engine::Random::Range(0, 3);
        engine::Random::Seed(seed);
        trace.lines.clear();
        scene->Step(10);  // the wait before the drop
        ASSERT_TRUE(trace.Has("Tiles.StartDropTile", ",\"idx\":" + std::to_string(expected) + "}")) << i;
        aimed += expected == 2;
        scene->Step(3);  // the shake, and the tile is gone
        scene->Step(5);  // gone for 5 s, back, and the 8-s wait after the drop is over
        ASSERT_TRUE(round.tiles->HasTile(expected));
    }
    // 70 in 100 drops are aimed, and a quarter of the other 30 hit tile 2 as well: 0.70 + 0.30 / 4
    // = 0.775.
    EXPECT_NEAR(aimed / double(drops), 0.775, 0.06);
}
