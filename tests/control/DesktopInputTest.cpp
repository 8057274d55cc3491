#include "control/DesktopInput.h"

#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "platform/HouseAdOverlay.h"
#include "platform/HouseAdPackage.h"

using engine::Key;

// The desktop's keys over the controller, its display, the title and the popups, as the scene wires them.
class DesktopInputTest : public ControlFixture {
  protected:
    DesktopInputTest() {
        engine::Scene::BuildScope build(scene);
        keys = scene.CreateObject("DesktopInput")->AddComponent<DesktopInput>();
        keys->inGame = inGame;
        keys->inGameUI = hud;
        keys->titleUI = title;
        keys->popupUIManager = popups;
    }
    void Focus(bool in) {
        engine::Input::Queue(
            {in ? engine::InputEvent::Type::FocusGained : engine::InputEvent::Type::FocusLost});
        Frame();
    }
    bool RoundShown() const { return hud->inGameCanvas->gameObject()->activeSelf(); }

    DesktopInput* keys = nullptr;
};

// Enter, Space and A start from the title screen and from the tutorial; Escape does nothing there.
TEST_F(DesktopInputTest, TheMainKeyStartsFromTheTitleAndTheTutorial) {
    for (Key key : {Key::Return, Key::Space, Key::GamepadA}) {
        SCOPED_TRACE(engine::KeyName(key));
        SaveDatas::Instance().isTutorialOn = true;
        Tap(Key::Escape);
        EXPECT_FALSE(RoundShown());
        Tap(key);
        ASSERT_TRUE(RoundShown());
        ASSERT_TRUE(Open(tutorial));
        EXPECT_FALSE(inGame->isStart);
        Tap(key);
        EXPECT_FALSE(Open(tutorial));
        EXPECT_TRUE(inGame->isStart);
        hud->exitButton->Press();
    }
}

// During a round: Space and A turn, Escape, P and Start open the pause popup, X, Y and B buy the skills.
TEST_F(DesktopInputTest, RoundKeysPressTheDisplaysButtons) {
    SaveDatas::Instance().gameItemCount = 100;
    StartRound();
    HoldBoardStill();
    Tap(Key::Space);
    Tap(Key::GamepadA);
    EXPECT_EQ(Count("Board.MoveTurnPenguin"), 2);
    const Key skills[] = {Key::GamepadX, Key::GamepadY, Key::GamepadB};
    for (int i = 0; i < 3; ++i) {
        Tap(skills[i]);
        EXPECT_GT(inGame->skillCooltime[static_cast<size_t>(i)], 0) << i;
    }
    EXPECT_EQ(SaveDatas::Instance().gameItemCount, 70);

    // Every pause key opens the popup, and every one of them (and Enter and B) resumes.
    for (Key pauseKey : {Key::Escape, Key::P, Key::GamepadStart}) {
        for (Key resumeKey : {Key::Escape, Key::P, Key::GamepadStart, Key::Return, Key::Space, Key::GamepadA,
                              Key::GamepadB}) {
            SCOPED_TRACE(std::string(engine::KeyName(pauseKey)) + " then " + engine::KeyName(resumeKey));
            Tap(pauseKey);
            ASSERT_TRUE(Open(pause));
            EXPECT_TRUE(inGame->isPause);
            Tap(resumeKey);
            EXPECT_FALSE(Open(pause));
            EXPECT_FALSE(inGame->isPause);
        }
    }
    EXPECT_EQ(Count("Board.MoveTurnPenguin"), 2);  // no key reached the turn button under the popup
    // The trace says a key pressed the buttons, before their clicks; a tap's click stands alone.
    EXPECT_EQ(Count("DesktopInput.Press", ",\"by\":\"key\""), 2 * 3 * 7);
    EXPECT_EQ(Count("InGame.Pause"), 3 * 7);
    EXPECT_EQ(Count("InGame.Resume"), 3 * 7);
    hud->pauseButton->Press();
    EXPECT_EQ(Count("InGame.Pause"), 3 * 7 + 1);
    EXPECT_EQ(Count("DesktopInput.Press"), 2 * 3 * 7);
}

// At game over Enter retries; Escape leaves the score popup where it is.
TEST_F(DesktopInputTest, EnterRetriesFromTheScorePopup) {
    int starts = 0;
    inGame->StartGameEvt.Add(this, [&] { ++starts; });
    StartRound();
    HoldBoardStill();
    GameOver();
    Tap(Key::Escape);
    EXPECT_TRUE(Open(score));
    Tap(Key::Return);
    EXPECT_FALSE(Open(score));
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(inGame->isRunning());
}

// Losing the focus pauses a running round through the pause button (popup and all) and nothing resumes
// it when the focus comes back; a round paused already, a tutorial waiting, a lost round or the title
// screen are left alone.
TEST_F(DesktopInputTest, LosingTheFocusPausesARunningRound) {
    Focus(false);
    Focus(true);
    EXPECT_TRUE(popups->popupStack.empty());

    SaveDatas::Instance().isTutorialOn = true;
    StartFromTitle();
    Focus(false);
    EXPECT_FALSE(Open(pause));
    Focus(true);
    tutorial->gameStartButton->Press();
    HoldBoardStill();

    Focus(false);
    EXPECT_TRUE(Open(pause));
    EXPECT_TRUE(inGame->isPause);
    EXPECT_EQ(Count("DesktopInput.Press", ",\"by\":\"focus\""), 1);
    EXPECT_EQ(Count("InGame.Pause"), 1);
    Focus(true);
    Frames(10);
    EXPECT_TRUE(Open(pause));
    EXPECT_TRUE(inGame->isPause);
    Focus(false);
    EXPECT_EQ(popups->popupStack.size(), 1u);
    pause->resumeButton->Press();

    Tap(Key::T);
    Focus(false);
    EXPECT_TRUE(popups->popupStack.empty());
    Tap(Key::T);

    round.board->HitBombEvt.Raise(true);
    Focus(false);
    EXPECT_TRUE(popups->popupStack.empty());
}

// While an advertisement covers the score popup, keys reach only the advertisement: Enter does not
// retry beneath it, and B closes it once it may be closed (the overlay hears Escape itself).
TEST_F(DesktopInputTest, AnAdvertisementTakesTheKeys) {
    HouseAdPackage house(HouseAdPackage::Timing{0.1f, 0.1f, 2.0f, 1.0f});
    {
        engine::Scene::BuildScope build(scene);
        keys->houseAdOverlay = scene.CreateObject("HouseAds")->AddComponent<HouseAdOverlay>();
        keys->houseAdOverlay->package = &house;
    }
    Frames(20);
    StartRound();
    HoldBoardStill();
    GameOver();
    ASSERT_TRUE(house.IsInterstitialAdReady());
    house.ShowInterstitialAd();
    Frame();
    ASSERT_TRUE(keys->houseAdOverlay->isShowingAd());
    Tap(Key::Return);
    Tap(Key::GamepadB);
    EXPECT_TRUE(Open(score));
    EXPECT_TRUE(keys->houseAdOverlay->isShowingAd());
    Frames(60);
    Tap(Key::GamepadB);
    EXPECT_FALSE(keys->houseAdOverlay->isShowingAd());
    EXPECT_TRUE(Open(score));  // the B that closed it went no further
    Tap(Key::Return);
    EXPECT_FALSE(Open(score));
    keys->houseAdOverlay = nullptr;
}
