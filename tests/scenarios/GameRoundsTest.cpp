// The round's states as a player goes through them, in the real scenes: title, tutorial, playing, paused,
// lost, game over, retry, back to the title.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Text.h"
#include "round/DropItem.h"
#include "round/Penguin.h"

class GameRoundsTest : public GameFixture {};

// A first launch: the defaults are written before "main" loads; the first round shows the tutorial and
// holds the board until its start button; nobody plays, so the round is lost; retry starts at once without
// the tutorial; back to the title; the next round from the title shows the tutorial again.
TEST_F(GameRoundsTest, FromTheTitleThroughTheTutorialToGameOverRetryAndBack) {
    Launch();
    EXPECT_LT(trace.find("\"ev\":\"SaveDatas.SaveData\""), trace.find("\"ev\":\"Initializer.LoadMain\""));
    EXPECT_EQ(SaveFileText(), SaveDatas().ToJson());
    ASSERT_TRUE(TitleShown());
    EXPECT_FALSE(BoardActive());

    Tap(title->startButton);
    ASSERT_TRUE(Open(tutorial));
    EXPECT_FALSE(TitleShown());
    EXPECT_FALSE(inGame->isStart);
    EXPECT_FALSE(BoardActive());
    Seconds(2);
    EXPECT_EQ(Count("Board.Drop"), 0);
    EXPECT_EQ(Count("InGame.StartGameEvt"), 0);

    Tap(tutorial->gameStartButton);
    EXPECT_FALSE(Open(tutorial));
    EXPECT_TRUE(inGame->isRunning());
    EXPECT_TRUE(BoardActive());
    EXPECT_EQ(Count("InGame.StartGameEvt"), 1);

    ASSERT_TRUE(Until([&] { return Open(score); }, 120));
    EXPECT_TRUE(inGame->isGameOver && inGame->isPause);
    EXPECT_EQ(Count("InGame.GameOverEvt"), 1);
    const int firstScore = inGame->currentTotalScore;

    Tap(score->retryButton);
    EXPECT_FALSE(Open(score));
    EXPECT_FALSE(Open(tutorial));
    EXPECT_TRUE(inGame->isRunning());
    EXPECT_EQ(inGame->currentTotalScore, 0);
    EXPECT_EQ(Count("InGame.StartGameEvt"), 2);
    EXPECT_EQ(Count("InGame.ExitGameEvt"), 0);

    ASSERT_TRUE(Until([&] { return Open(score); }, 120));
    EXPECT_EQ(SaveDatas::Instance().bestScore, std::max(firstScore, inGame->currentTotalScore));
    Tap(score->moveToTitleButton);
    EXPECT_TRUE(TitleShown());
    EXPECT_FALSE(BoardActive());
    EXPECT_TRUE(popups->popupStack.empty());
    EXPECT_EQ(Count("InGame.ExitGameEvt"), 1);

    Tap(title->startButton);
    EXPECT_TRUE(Open(tutorial));
}

// Pause through the button and resume through the popup; T pauses without a popup; losing the window's
// focus pauses through the pause button; the exit button leaves a running round (and a lost one) for
// the title without recording anything.
TEST_F(GameRoundsTest, PauseResumeTheTKeyFocusAndExit) {
    Launch();
    SaveDatas::Instance().isTutorialOn = false;
    Tap(title->startButton);
    ASSERT_TRUE(inGame->isRunning());
    Seconds(1);

    Tap(hud->pauseButton);
    ASSERT_TRUE(Open(pause));
    EXPECT_TRUE(inGame->isPause && board->isPause);
    const int drops = Count("Board.Drop");
    Seconds(3);
    EXPECT_EQ(Count("Board.Drop"), drops);  // the field holds still
    Tap(pause->resumeButton);
    EXPECT_TRUE(inGame->isRunning());
    Seconds(1);
    EXPECT_GT(Count("Board.Drop"), drops);

    Key(engine::Key::T);
    EXPECT_TRUE(inGame->isPause);
    EXPECT_TRUE(popups->popupStack.empty());
    Key(engine::Key::T);
    EXPECT_TRUE(inGame->isRunning());
    EXPECT_EQ(Count("InGame.Pause"), 2);

    engine::Input::Queue({engine::InputEvent::Type::FocusLost});
    Frame();
    EXPECT_TRUE(Open(pause));
    EXPECT_EQ(Count("DesktopInput.Press", ",\"by\":\"focus\""), 1);
    EXPECT_EQ(Count("InGame.Pause"), 3);
    engine::Input::Queue({engine::InputEvent::Type::FocusGained});
    Seconds(1);
    EXPECT_TRUE(Open(pause));
    Key(engine::Key::Escape);
    EXPECT_TRUE(inGame->isRunning());

    Tap(hud->exitButton);
    EXPECT_TRUE(TitleShown());
    EXPECT_FALSE(inGame->isStart);
    EXPECT_FALSE(BoardActive());
    EXPECT_EQ(Count("InGame.ExitGameEvt"), 1);
    EXPECT_EQ(Count("InGame.GameOver"), 0);
    EXPECT_EQ(SaveDatas::Instance().bestScore, 0);
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 0);
}

// A bomb without a shield ends the scoring at once: the round is lost (not paused), a coin caught before
// the board's game over scores nothing and sounds nothing, and the exit button still leaves for the title.
// The player keeps clear of falling ice, so a bomb is what ends the round.
TEST_F(GameRoundsTest, ACoinAfterADamagingBombScoresNothing) {
    Launch();
    SaveDatas::Instance().isTutorialOn = false;
    SaveDatas::Instance().gameItemCount = 0;  // no skills
    bot = true;
    Tap(title->startButton);
    ASSERT_TRUE(Until([&] { return inGame->isGameOver; }, 300));
    ASSERT_FALSE(board->isFallingPenguin) << "the round ended in a fall";
    EXPECT_FALSE(inGame->isPause);  // lost, not yet over
    EXPECT_EQ(Count("InGame.HitBombEvt", ",\"damaged\":true"), 1);
    const int scoreAtHit = inGame->currentTotalScore;
    const int coinsSounded = Count("InGameSFXPlayer.Play", ",\"clip\":\"coin\"");

    DropItem* coin = board->CreateCoin();
    ASSERT_NE(coin, nullptr);
    board->HitCoinCallback(coin, board->penguin->transform()->position());
    board->HitRainbowCoinCallback(board->CreateRainbowCoin(), board->penguin->transform()->position());
    EXPECT_EQ(inGame->currentTotalScore, scoreAtHit);
    EXPECT_EQ(inGame->currentRainbowCoinInGame, 0);
    EXPECT_EQ(Count("InGameSFXPlayer.Play", ",\"clip\":\"coin\""), coinsSounded);
    const int turns = Count("Board.MoveTurnPenguin");
    const int clicks = Count("InGameUI.Click", ",\"button\":\"allScreenButton\"");
    Key(engine::Key::Space);  // the turn button takes the press, and the round turns nothing
    EXPECT_EQ(Count("InGameUI.Click", ",\"button\":\"allScreenButton\""), clicks + 1);
    EXPECT_EQ(Count("Board.MoveTurnPenguin"), turns);

    Tap(hud->exitButton);
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(Count("InGame.GameOver"), 0);
}
