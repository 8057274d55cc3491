// Taps where the player's finger lands, through the window's pointer and the UI's event system: a button
// keeps every tap that lands on it, whether it can be used now or not, so nothing under it (the
// full-screen button that turns the penguin, a screen behind a popup) ever hears it.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "round/Penguin.h"
#include "screens/QuitPopupUI.h"

class GameTapsTest : public GameFixture {
  protected:
    int Turns() const { return Count("Board.MoveTurnPenguin"); }
    int Purchases() const { return Count("InGame.UseSkillEvt"); }
    // The middle of the playfield, where nothing but the full-screen button lies.
    engine::Vector2 Playfield() const {
        return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.45f};
    }
};

// The playfield turns the penguin; the skill buttons keep their taps whether the player cannot afford
// them (greyed out), buys one, taps it again while it runs (a double tap, greyed out again) or taps one
// that shows as usable but is not covered any more; so do the pause button, everything under the pause
// popup's dimmer and the exit button.
TEST_F(GameTapsTest, HudButtonsKeepTheirTapsEnabledOrNot) {
    Launch();
    SaveDatas::Instance().isTutorialOn = false;
    SaveDatas::Instance().gameItemCount = 5;
    Tap(title->startButton);
    ASSERT_TRUE(inGame->isRunning());
    Seconds(0.5f);

    TapAt(Playfield());
    ASSERT_EQ(Turns(), 1);

    engine::ui::Button* const skills[] = {hud->skillSpeedButton, hud->skillFeatherButton,
                                          hud->skillShieldButton};
    for (engine::ui::Button* skill : skills) {
        SCOPED_TRACE(skill->gameObject()->name());
        ASSERT_FALSE(skill->interactable());
        Tap(skill);
        EXPECT_EQ(Turns(), 1);
    }

    for (int i = 0; i < 5; ++i) inGame->AddRainbowCoin();  // caught: now each skill can be bought once
    ASSERT_TRUE(hud->skillSpeedButton->interactable());
    Tap(hud->skillSpeedButton);
    EXPECT_EQ(Purchases(), 1);
    ASSERT_FALSE(hud->skillSpeedButton->interactable());
    for (engine::ui::Button* skill : skills) {
        SCOPED_TRACE(skill->gameObject()->name());
        Tap(skill);
        EXPECT_EQ(Turns(), 1);
        EXPECT_EQ(Purchases(), 1);
    }
    EXPECT_EQ(SaveDatas::Instance().gameItemCount, 0);

    Tap(hud->pauseButton);
    ASSERT_TRUE(Open(pause));
    for (engine::Vector2 p : {WindowPoint(hud->exitButton), WindowPoint(hud->pauseButton),
                              WindowPoint(hud->skillShieldButton), Playfield()}) {
        TapAt(p);
        EXPECT_TRUE(Open(pause));
        EXPECT_TRUE(inGame->isStart && inGame->isPause);
    }
    Tap(pause->resumeButton);
    EXPECT_TRUE(inGame->isRunning());

    Tap(hud->exitButton);
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(Turns(), 1);
}

// The dimmer of every popup keeps the taps from the screen behind it: the title's start button under the
// options, the display's exit, pause and skill buttons under the tutorial and the score popup.
TEST_F(GameTapsTest, APopupsDimmerKeepsTheScreenBehindItFromTaps) {
    Launch();
    SaveDatas::Instance().gameItemCount = 500;
    Tap(title->optionButton);
    ASSERT_TRUE(Open(options));
    TapAt(WindowPoint(title->startButton));
    EXPECT_TRUE(Open(options));
    EXPECT_TRUE(TitleShown());
    Tap(options->exitButton);

    Tap(title->startButton);
    ASSERT_TRUE(Open(tutorial));
    const engine::Vector2 behind[] = {WindowPoint(hud->exitButton), WindowPoint(hud->pauseButton),
                                      WindowPoint(hud->skillSpeedButton), Playfield()};
    for (engine::Vector2 p : behind) TapAt(p);
    EXPECT_TRUE(Open(tutorial));
    EXPECT_FALSE(TitleShown());
    Tap(tutorial->gameStartButton);
    ASSERT_TRUE(inGame->isRunning());

    ASSERT_TRUE(Until([&] { return Open(score); }, 120));
    const int turns = Turns();
    for (engine::Vector2 p : behind) TapAt(p);
    EXPECT_TRUE(Open(score));
    EXPECT_FALSE(TitleShown());
    EXPECT_EQ(Purchases(), 0);
    EXPECT_EQ(Turns(), turns);
    EXPECT_EQ(Count("InGame.ExitGameEvt"), 0);
}

// The penguin turns in the very frame the finger goes down on the playfield (drawn at the end of it), and
// the release does nothing more, however long the finger stays; Space turns it in the frame it is read too.
TEST_F(GameTapsTest, ThePlayfieldTurnsThePenguinOnThePress) {
    Launch();
    SaveDatas::Instance().isTutorialOn = false;
    Tap(title->startButton);
    ASSERT_TRUE(inGame->isRunning());
    Seconds(0.5f);
    const int dir = board->currentPenguinMoveDir;
    Queue(engine::InputEvent::Type::PointerMove, Playfield());
    Queue(engine::InputEvent::Type::PointerDown, Playfield());
    Frame();
    EXPECT_EQ(Turns(), 1);
    EXPECT_EQ(board->currentPenguinMoveDir, -dir);
    EXPECT_EQ(board->penguin->transform()->localScale().x > 0, -dir > 0);  // it faces the new way
    Seconds(0.1f);
    Queue(engine::InputEvent::Type::PointerUp, Playfield());
    Frame();
    EXPECT_EQ(Turns(), 1);
    EXPECT_EQ(board->currentPenguinMoveDir, -dir);

    engine::Input::Queue({engine::InputEvent::Type::KeyDown, engine::Key::Space});
    Frame();
    EXPECT_EQ(Turns(), 2);
    EXPECT_EQ(board->currentPenguinMoveDir, dir);
}

// Escape on the title asks whether to quit: Escape again (or the stay button) keeps the game, Enter (or
// the quit button) ends it as closing the window does; elsewhere Escape keeps its own meaning.
TEST_F(GameTapsTest, EscapeOnTheTitleAsksWhetherToQuit) {
    Launch();
    QuitPopupUI* quit = Popup<QuitPopupUI>();
    ASSERT_NE(quit, nullptr);
    Key(engine::Key::Escape);
    ASSERT_TRUE(Open(quit));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Open(quit));
    EXPECT_FALSE(engine::AppFacts::isQuitAsked());
    Key(engine::Key::Escape);
    Tap(quit->stayButton);
    EXPECT_FALSE(Open(quit));
    EXPECT_TRUE(TitleShown());
    EXPECT_FALSE(engine::AppFacts::isQuitAsked());

    Tap(title->optionButton);  // Escape closes the options, and asks nothing
    Key(engine::Key::Escape);
    EXPECT_TRUE(popups->popupStack.empty());

    Key(engine::Key::Escape);
    ASSERT_TRUE(Open(quit));
    Key(engine::Key::Return);
    EXPECT_TRUE(engine::AppFacts::isQuitAsked());
}
