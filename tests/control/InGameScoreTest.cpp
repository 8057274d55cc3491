#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "ControlFixture.h"

class InGameScoreTest : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        inGame->UseSkillEvt.Add(this, [this] { ++skillsUsed; });
    }
    void SetBalance(int coins) { SaveDatas::Instance().gameItemCount = coins; }
    int Balance() const { return SaveDatas::Instance().gameItemCount; }
    int skillsUsed = 0;
};

// Within one round a skill costs 10, 20, ... 100 and then 100 for good; each purchase takes its price,
// shows the next one, switches the button off and hands the skill to the board for its duration.
TEST_F(InGameScoreTest, SkillPricesRiseByTenUpToAHundred) {
    SetBalance(2000);
    StartRound();
    HoldBoardStill();
    std::vector<int> paid;
    for (int i = 0; i < 12; ++i) {
        const int before = Balance();
        hud->skillShieldButton->Press();
        paid.push_back(before - Balance());
        EXPECT_FALSE(hud->skillShieldButton->interactable());
        EXPECT_EQ(inGame->skillCooltime[2], 5.0f);
        round.board->EndSkillEvt.Raise(SkillType::Shield);
        EXPECT_TRUE(hud->skillShieldButton->interactable());
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100}));
    EXPECT_EQ(hud->skillShieldCostText->text(), "100");
    EXPECT_EQ(hud->rainbowCoinText->text(), std::to_string(Balance()));
    EXPECT_EQ(skillsUsed, 12);
    // The other skills kept their own prices.
    EXPECT_EQ(inGame->skillCosts[0], 10);
    EXPECT_EQ(inGame->skillCosts[1], 10);
}

// 10 coins buy Speed for 10 seconds and leave 0; a skill in use, or one the balance does not cover, is
// turned away without a word, even when a rainbow coin has made its button clickable again.
TEST_F(InGameScoreTest, ASkillInUseOrTooDearIsTurnedAway) {
    SetBalance(10);
    StartRound();
    HoldBoardStill();
    EXPECT_TRUE(hud->skillSpeedButton->interactable());
    inGame->SkillButtonCallback(SkillType::Speed);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(hud->skillSpeedCostText->text(), "20");
    EXPECT_FALSE(hud->skillSpeedButton->interactable());
    EXPECT_EQ(inGame->skillCooltime[0], 10.0f);
    EXPECT_EQ(skillsUsed, 1);

    SetBalance(19);
    round.board->HitRainbowCoinEvt.Raise();  // 20: Speed is clickable again while it runs
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(hud->rainbowCoinText->text(), "20");
    EXPECT_TRUE(hud->skillSpeedButton->interactable());
    inGame->SkillButtonCallback(SkillType::Speed);
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(skillsUsed, 1);

    // Speed ends: its button stays clickable only while the balance covers its new price.
    SetBalance(15);
    round.board->EndSkillEvt.Raise(SkillType::Speed);
    EXPECT_FALSE(hud->skillSpeedButton->interactable());
    EXPECT_EQ(inGame->skillCooltime[0], 0.0f);
    inGame->SkillButtonCallback(SkillType::Speed);
    EXPECT_EQ(Balance(), 15);
    EXPECT_EQ(skillsUsed, 1);
    inGame->SkillButtonCallback(SkillType::Max);  // no such skill
    EXPECT_EQ(skillsUsed, 1);
}

// Rainbow coins count for the round and for the balance in the save data, which reaches the file only
// at game over; the buttons follow the balance.
TEST_F(InGameScoreTest, RainbowCoinsRaiseTheBalance) {
    SetBalance(9);
    StartRound();
    HoldBoardStill();
    EXPECT_FALSE(hud->skillFeatherButton->interactable());
    round.board->HitRainbowCoinEvt.Raise();
    EXPECT_EQ(inGame->currentRainbowCoinInGame, 1);
    EXPECT_EQ(Balance(), 10);
    EXPECT_TRUE(hud->skillFeatherButton->interactable());
    EXPECT_EQ(inGame->currentTotalScore, 0);
}

// A balance at the largest count stays there when a rainbow coin is caught, as the reward's does.
TEST_F(InGameScoreTest, TheBalanceStopsAtTheLargestCount) {
    SetBalance(std::numeric_limits<std::int32_t>::max() - 1);
    StartRound();
    HoldBoardStill();
    for (int i = 0; i < 3; ++i) round.board->HitRainbowCoinEvt.Raise();
    EXPECT_EQ(Balance(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(inGame->currentRainbowCoinInGame, 3);
}

// The grade rises every 17 seconds of unpaused play: 2 after 17 s, 10 after 153 s, then stays; a
// 30-second pause holds every later step back by 30 seconds.
TEST_F(InGameScoreTest, TheGradeRisesEverySeventeenSecondsOfPlay) {
    StartRound();
    HoldBoardStill();
    Seconds(16.9f);
    EXPECT_EQ(inGame->currentDifficulty, 1);
    Seconds(0.2f);
    EXPECT_EQ(inGame->currentDifficulty, 2);
    EXPECT_EQ(round.board->currentDifficulty, 2);
    Seconds(16.8f);  // 33.9 s of play
    EXPECT_EQ(inGame->currentDifficulty, 2);
    hud->pauseButton->Press();
    Seconds(30);
    EXPECT_EQ(inGame->currentDifficulty, 2);
    pause->resumeButton->Press();
    Seconds(0.2f);
    EXPECT_EQ(inGame->currentDifficulty, 3);
    Seconds(153 - 34.1f - 0.3f);  // each step may end up to a frame late
    EXPECT_EQ(inGame->currentDifficulty, 9);
    Seconds(0.5f);
    EXPECT_EQ(inGame->currentDifficulty, 10);
    EXPECT_EQ(round.board->currentDifficulty, 10);
    Seconds(60);
    EXPECT_EQ(inGame->currentDifficulty, 10);
    EXPECT_EQ(inGame->runningRoutineCount(), 0);
}

// T pauses the board without a popup and resumes it; 1, 2, 3 buy the skills; only the first key of a
// frame counts; none of them acts before the round starts or after it is lost.
TEST_F(InGameScoreTest, TheDevelopersKeys) {
    SetBalance(100);
    SaveDatas::Instance().isTutorialOn = true;
    StartFromTitle();
    Tap(engine::Key::T);
    Tap(engine::Key::Num1);
    EXPECT_FALSE(inGame->isPause);
    EXPECT_EQ(skillsUsed, 0);
    tutorial->gameStartButton->Press();
    HoldBoardStill();

    Tap(engine::Key::T);
    EXPECT_TRUE(inGame->isPause);
    EXPECT_TRUE(round.board->isPause);
    EXPECT_TRUE(popups->popupStack.empty());
    Tap(engine::Key::T);
    EXPECT_FALSE(inGame->isPause || round.board->isPause);
    EXPECT_EQ(Count("InGame.Pause"), 1);
    EXPECT_EQ(Count("InGame.Resume"), 1);

    Tap(engine::Key::Num2);
    EXPECT_EQ(inGame->skillCooltime[1], 10.0f);
    Tap(engine::Key::Num3);
    EXPECT_EQ(inGame->skillCooltime[2], 5.0f);
    // T and 1 in the same frame: T wins.
    engine::Input::Queue({engine::InputEvent::Type::KeyDown, engine::Key::T});
    engine::Input::Queue({engine::InputEvent::Type::KeyDown, engine::Key::Num1});
    Frame();
    EXPECT_TRUE(inGame->isPause);
    EXPECT_EQ(inGame->skillCooltime[0], 0.0f);
    EXPECT_EQ(skillsUsed, 2);
}
