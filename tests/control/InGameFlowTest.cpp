#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "ControlFixture.h"
#include "round/ShowAddScoreEffect.h"

using engine::ui::Button;

class InGameFlowTest : public ControlFixture {};

// With the tutorial on, the round waits behind the tutorial popup: the board stays inactive, pause and
// turn clicks do nothing, and the round starts (once) only with the tutorial's start button.
TEST_F(InGameFlowTest, TheTutorialComesFirstAndHoldsTheRound) {
    int starts = 0;
    inGame->StartGameEvt.Add(this, [&] { ++starts; });
    SaveDatas::Instance().isTutorialOn = true;
    StartFromTitle();
    EXPECT_TRUE(Open(tutorial));
    EXPECT_FALSE(inGame->isStart);
    EXPECT_FALSE(BoardActive());
    hud->pauseButton->Press();
    hud->allScreenButton->Press();
    EXPECT_FALSE(Open(pause));
    EXPECT_EQ(Count("Board.MoveTurnPenguin"), 0);
    EXPECT_EQ(starts, 0);

    tutorial->gameStartButton->Press();
    EXPECT_FALSE(Open(tutorial));
    EXPECT_TRUE(inGame->isStart);
    EXPECT_FALSE(inGame->isPause);
    EXPECT_TRUE(BoardActive());
    EXPECT_EQ(starts, 1);
    hud->allScreenButton->Press();
    EXPECT_EQ(Count("Board.MoveTurnPenguin"), 1);
}

// A retry starts the next round at once, tutorial or not, with everything back at its start and the
// board left active: StartGameEvt again, no ExitGameEvt.
TEST_F(InGameFlowTest, RetryStartsAFreshRoundAtOnceWithoutTheTutorial) {
    int starts = 0, exits = 0;
    inGame->StartGameEvt.Add(this, [&] { ++starts; });
    inGame->ExitGameEvt.Add(this, [&] { ++exits; });
    StartRound(true);
    SaveDatas::Instance().isTutorialOn = true;
    HoldBoardStill();
    round.board->HitCoinEvt.Raise(500);
    inGame->SkillButtonCallback(SkillType::Feather);
    Seconds(18);
    EXPECT_EQ(inGame->currentDifficulty, 2);
    GameOver();
    ASSERT_TRUE(Open(score));
    EXPECT_TRUE(inGame->isGameOver && inGame->isPause);

    score->retryButton->Press();
    EXPECT_FALSE(Open(score));
    EXPECT_FALSE(Open(tutorial));
    EXPECT_TRUE(inGame->isStart);
    EXPECT_FALSE(inGame->isGameOver || inGame->isPause);
    EXPECT_TRUE(BoardActive());
    EXPECT_EQ(inGame->currentTotalScore, 0);
    EXPECT_EQ(hud->scoreText->text(), "0");
    EXPECT_EQ(inGame->currentDifficulty, 1);
    for (int cost : inGame->skillCosts) EXPECT_EQ(cost, 10);
    EXPECT_EQ(hud->skillFeatherCostText->text(), "10");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(exits, 0);
}

// The state table's ways out of a round: pause and resume through the popup, the exit button from any
// state (no score recorded, no round counted, no popup closed), back to the title from the score popup.
TEST_F(InGameFlowTest, PauseResumeExitAndBackToTitle) {
    StartRound();
    hud->pauseButton->Press();
    EXPECT_TRUE(Open(pause));
    EXPECT_TRUE(inGame->isPause);
    EXPECT_TRUE(round.board->isPause);
    pause->resumeButton->Press();
    EXPECT_FALSE(Open(pause));
    EXPECT_FALSE(inGame->isPause || round.board->isPause);

    int exits = 0;
    inGame->ExitGameEvt.Add(this, [&] { ++exits; });
    round.board->HitCoinEvt.Raise(200);
    hud->exitButton->Press();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(inGame->isStart);
    EXPECT_FALSE(BoardActive());
    EXPECT_TRUE(title->titleCanvas->gameObject()->activeSelf());
    EXPECT_EQ(SaveDatas::Instance().bestScore, 0);
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 0);

    StartRound();
    GameOver();
    score->moveToTitleButton->Press();
    EXPECT_FALSE(Open(score));
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(BoardActive());
    EXPECT_FALSE(hud->inGameCanvas->gameObject()->activeSelf());
    EXPECT_TRUE(title->titleCanvas->gameObject()->activeSelf());
    // Back from the title with the tutorial on, it shows again (the retry flag went with the round).
    SaveDatas::Instance().isTutorialOn = true;
    StartFromTitle();
    EXPECT_TRUE(Open(tutorial));
}

// From the moment a bomb hits without a shield nothing more scores or sounds a coin, and pause, turn and
// the keys are dead until the next round; a bomb on the shield is only a sound.
TEST_F(InGameFlowTest, NothingScoresAfterADamagingBomb) {
    int bombs = 0, coins = 0;
    inGame->HitBombEvt.Add(this, [&] { ++bombs; });
    inGame->HitCoinEvt.Add(this, [&] { ++coins; });
    StartRound();
    HoldBoardStill();
    round.board->HitBombEvt.Raise(false);
    round.board->HitCoinEvt.Raise(100);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(coins, 1);
    EXPECT_FALSE(inGame->isGameOver);

    round.board->HitBombEvt.Raise(true);
    EXPECT_EQ(bombs, 2);
    EXPECT_TRUE(inGame->isGameOver);
    round.board->HitCoinEvt.Raise(500);
    round.board->HitRainbowCoinEvt.Raise();
    round.board->DodgeBombEvt.Raise();
    round.board->HitFishEvt.Raise();
    EXPECT_EQ(inGame->currentTotalScore, 100);
    EXPECT_EQ(inGame->currentRainbowCoinInGame, 0);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(Count("Board.ChangeAllItemToGoldCoin"), 0);
    hud->pauseButton->Press();
    EXPECT_FALSE(Open(pause));
    Tap(engine::Key::T);
    Tap(engine::Key::Num1);
    hud->allScreenButton->Press();
    EXPECT_FALSE(inGame->isPause);
    EXPECT_EQ(SaveDatas::Instance().gameItemCount, 50);
    EXPECT_EQ(Count("Board.MoveTurnPenguin"), 0);
}

// A fall does not stop the round by itself: what the board still reports counts, and the pause button
// works, until the board's game over.
TEST_F(InGameFlowTest, AfterAFallTheRoundCountsOnUntilGameOver) {
    int falls = 0;
    inGame->FallingPenguinEvt.Add(this, [&] { ++falls; });
    StartRound();
    HoldBoardStill();
    round.board->FallingPenguinEvt.Raise();
    round.board->HitCoinEvt.Raise(50);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(inGame->currentTotalScore, 50);
    hud->pauseButton->Press();
    EXPECT_TRUE(Open(pause));
}

// Coins add their value and show it rising from the penguin; a dodged bomb is worth 10; a fish turns
// what falls into gold before the controller raises its own event.
TEST_F(InGameFlowTest, CoinsAndDodgedBombsScoreAndAFishTurnsItemsToGold) {
    int fish = 0;
    inGame->HitFishEvt.Add(this, [&] {
        ++fish;
        EXPECT_EQ(Count("Board.ChangeAllItemToGoldCoin"), 1);
    });
    StartRound();
    HoldBoardStill();
    round.board->HitCoinEvt.Raise(500);
    EXPECT_EQ(inGame->currentTotalScore, 500);
    EXPECT_EQ(hud->scoreText->text(), "500");
    EXPECT_EQ(round.showAddScoreEffect->scoreTexts.size(), 1u);
    round.board->DodgeBombEvt.Raise();
    round.board->DodgeBombEvt.Raise();
    EXPECT_EQ(inGame->currentTotalScore, 520);
    round.board->HitFishEvt.Raise();
    EXPECT_EQ(fish, 1);
}

// The leaderboard hears the best score when it is new; after a fresh install (the flag set) it hears it
// once as soon as the service is signed in, new or not, and the flag clears; while signed out nothing
// is reported and the flag stays, even over a new best.
TEST_F(InGameFlowTest, TheBestScoreGoesToTheLeaderboardWhenDue) {
    struct Case {
        const char* what;
        bool flag, signedIn;
        int best, score;
        bool reported, flagAfter;
    };
    const Case cases[] = {
        {"new best, flag clear", false, true, 100, 300, true, false},
        {"no new best, flag clear", false, true, 500, 300, false, false},
        {"flag set, signed in, no new best", true, true, 500, 300, true, false},
        {"flag set, signed out, new best", true, false, 100, 300, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.reports.clear();
        services.initialized = false;
        SaveDatas& save = SaveDatas::Instance();
        save.isAbsoluteReportScoreToLeaderboard = c.flag;
        save.bestScore = c.best;
        services.signInSucceeds = c.signedIn;
        GameServiceManager::ResetForTests(&services);
        if (c.signedIn) GameServiceManager::Instance().Init();
        ASSERT_EQ(GameServiceManager::Instance().IsInitialize(), c.signedIn);
        StartRound();
        HoldBoardStill();
        round.board->HitCoinEvt.Raise(c.score);
        GameOver();
        ASSERT_EQ(services.reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(services.reports[0].first, std::max(c.best, c.score));
            EXPECT_EQ(services.reports[0].second, "score");
        }
        EXPECT_EQ(save.isAbsoluteReportScoreToLeaderboard, c.flagAfter);
        score->moveToTitleButton->Press();
    }
}

// Game over writes the new best, the balance, the flag and the count of finished rounds to the save file,
// and fills the score popup.
TEST_F(InGameFlowTest, GameOverSavesAndFillsTheScorePopup) {
    StartRound();
    HoldBoardStill();
    round.board->HitCoinEvt.Raise(1200);
    round.board->HitRainbowCoinEvt.Raise();
    round.board->HitRainbowCoinEvt.Raise();
    int arrivals = 0;
    score->newBestShownEvt.Add(this, [&] { ++arrivals; });
    GameOver();
    EXPECT_EQ(score->currentCoinText->text(), "2");
    // The score, a new best, counts up to its value from 0, never past it; then the new best arrives.
    EXPECT_EQ(score->currentScoreText->text(), "0");
    EXPECT_EQ(score->bestScoreText->text(), "0");
    int last = 0;
    bool between = false;
    while (score->isCounting()) {
        Frame();
        std::string shown = score->currentScoreText->text();
        shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
        const int value = std::stoi(shown);
        EXPECT_GE(value, last);
        EXPECT_LE(value, 1200);
        between = between || (value > 0 && value < 1200);
        last = value;
        if (score->isCounting()) {
            EXPECT_EQ(arrivals, 0);
        }
    }
    EXPECT_TRUE(between);
    EXPECT_EQ(score->bestScoreText->text(), "1,200");
    EXPECT_EQ(score->currentScoreText->text(), "1,200");
    EXPECT_EQ(arrivals, 1);
    const std::string file = SaveFileText();
    EXPECT_NE(file.find("\"bestScore\":1200"), std::string::npos) << file;
    EXPECT_NE(file.find("\"gameItemCount\":52"), std::string::npos) << file;
    EXPECT_NE(file.find("\"gameClearCountForAD\":1"), std::string::npos) << file;
}

// Interstitials from the second finished round on, each time one is ready; none ready keeps the count
// (the next game over tries again); a completed one sets the count back, so two more rounds are needed.
TEST_F(InGameFlowTest, InterstitialsFromTheSecondFinishedRound) {
    using Kind = ScriptedAdPackage::Kind;
    auto round = [&] {
        StartRound();
        HoldBoardStill();
        GameOver();
    };
    auto interstitials = [&] {
        int n = 0;
        for (const auto& s : ads.shown) n += s.kind == Kind::Interstitial;
        return n;
    };
    inGame->StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
    ads.SetReady(Kind::Interstitial, AdPackageNetwork::VideoNetwork, true);
    round();
    EXPECT_EQ(interstitials(), 0);
    score->moveToTitleButton->Press();

    ads.SetReady(Kind::Interstitial, AdPackageNetwork::VideoNetwork, false);
    round();
    EXPECT_EQ(interstitials(), 0);
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 2);
    score->retryButton->Press();

    ads.SetReady(Kind::Interstitial, AdPackageNetwork::VideoNetwork, true);
    GameOver();
    // Due and ready, it waits until the score has been seen for a moment, and so does the popup.
    EXPECT_EQ(interstitials(), 0);
    EXPECT_FALSE(score->retryButton->interactable());
    score->retryButton->Press();
    EXPECT_TRUE(Open(score));
    Seconds(InGame::ScoreSeenSeconds - 0.1f);
    EXPECT_EQ(interstitials(), 0);
    Seconds(0.15f);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(score->retryButton->interactable());
    EXPECT_TRUE(Open(score));  // the advertisement shows over the score popup
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 3);
    ads.CompleteInterstitial();
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 0);
    EXPECT_NE(SaveFileText().find("\"gameClearCountForAD\":0"), std::string::npos);
    ads.CompleteInterstitial();  // a second report of the same one changes nothing more
    score->retryButton->Press();

    GameOver();
    EXPECT_EQ(interstitials(), 1);
    score->retryButton->Press();
    GameOver();
    Seconds(InGame::ScoreSeenSeconds + 0.05f);
    EXPECT_EQ(interstitials(), 2);
}
