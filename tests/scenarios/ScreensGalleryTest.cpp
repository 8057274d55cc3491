/*
 * Builds the whole gallery scene on scripted advertisements, scripted game services and a
 * temporary data folder, then plays it by queueing pointer and key events and stepping frames. A
 * click is aimed by taking a widget's world corners through the scene's camera to a screen point,
 * so layout, drawing order and wiring are tested together. The tests read the outcome from
 * canvases, the popup stack, the board, the saved options and the scripted services. Popups move
 * for some frames after they are opened or closed, so clicks wait for them to come to rest.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/SaveDatas.h"
#include "data/TempFolder.h"
#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/ScriptedAdPackage.h"
#include "platform/ScriptedGameServices.h"
#include "round/Board.h"
#include "scenes/ScreensGallery.h"
#include "scenes/ScreensGalleryScene.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/PopupMotion.h"
#include "screens/PopupUIManager.h"
#include "screens/TitleUI.h"
#include "screens/TutorialPopupUI.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"
#include "support/PanelTitle.h"

using engine::InputEvent;

// The gallery as a player meets it: every button is clicked where it is drawn, through the event system,
// so a picture or label lying over a button, or a wrong wiring, shows up here.
class ScreensGalleryTest : public ::testing::Test {
  protected:
    // The order matters: the old data folder is noted before it is replaced, and the save data,
    // advertisement and service singletons are reset before the scene is built, so the gallery
    // starts on them and not on what an earlier test left. The advertisement is marked ready first
    // for the same reason.
    ScreensGalleryTest() {
        previousDataDir = engine::AppPaths::dataDir();
        engine::AppPaths::SetDataDir(dataFolder.path());
        SaveDatas::ResetInstanceForTests();
        engine::AppFacts::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        ads.initialized = true;
        ads.SetReady(ScriptedAdPackage::Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
        AdManager::ResetForTests(&ads);
        GameServiceManager::ResetForTests(&services);
        BuildScreensGalleryScene(scene);
        gallery = scene.FindObjectOfType<ScreensGallery>();
        Frames(3);
    }
    // This body runs before the members are destroyed, so the managers are reset while the
    // scripted package and services they were given still exist. The data folder setting goes back
    // before the temporary folder's own object ends.
    ~ScreensGalleryTest() override {
        engine::Input::Reset();
        GameServiceManager::ResetForTests();
        AdManager::ResetForTests();
        SaveDatas::ResetInstanceForTests();
        engine::AppPaths::SetDataDir(previousDataDir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1 / 60.0f);
    }
    // Only queues the event; nothing reacts until a later Frames() steps the scene.
    void Queue(InputEvent::Type type, engine::Vector2 p) {
        InputEvent e;
        e.type = type;
        e.x = p.x;
        e.y = p.y;
        engine::Input::Queue(e);
    }
    // Frames until no popup is coming or going.
    void Settle() {
        // A popup whose canvas has no PopupMotion counts as being at rest.
        auto moving = [this] {
            for (const PopupUI* p : s().popups->popupUIs)
                if (const auto* m = p->popupCanvas()->GetComponent<PopupMotion>(); m && m->isMoving())
                    return true;
            return false;
        };
        // The limit of 60 frames, one second of game time, keeps a popup that never stops from
        // hanging the test; the caller then goes on with it still moving.
        for (int i = 0; i < 60 && moving(); ++i) Frames(1);
    }
    // Presses and releases the pointer in the middle of the element, as drawn once popups are at rest.
    void Click(const engine::Component* element) {
        // A failed ASSERT returns from Click alone, so the null element is not used below, but the
        // calling test carries on with its next line.
        ASSERT_NE(element, nullptr);
        // A panel on its way in is not yet where it will stay, so its corners are read only after
        // it has stopped.
        Settle();
        std::array<engine::Vector3, 4> corners;
        element->gameObject()->transformAs<engine::ui::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 lie on one diagonal, so their mean is the centre: (0, 0) and (100, 40)
        // give (50, 20).
        engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::Camera* camera = scene.System<engine::RenderWorld>().camera();
        engine::Vector2 p = camera->WorldToScreen(middle, engine::Screen::width(), engine::Screen::height());
        Queue(InputEvent::Type::PointerDown, p);
        // Press and release are handled in separate frames, as with a real pointer. The final
        // Settle() lets a popup opened or closed by this click finish, so the test can check its
        // canvas straight away.
        Frames(1);
        Queue(InputEvent::Type::PointerUp, p);
        Frames(2);
        Settle();
    }
    // Unlike Click, this does not wait for popups: after a key that opens one, the popup may still
    // be moving. A Click that follows settles it first.
    void Key(engine::Key key) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        engine::Input::Queue(e);
        Frames(1);
        e.type = InputEvent::Type::KeyUp;
        engine::Input::Queue(e);
        Frames(1);
    }
    // Looks at the whole parent chain, so a canvas under a switched-off parent counts as hidden. A
    // closing popup still counts as shown until its canvas is switched off.
    static bool Shown(const engine::ui::Canvas* canvas) { return canvas->gameObject()->activeInHierarchy(); }
    static bool Shown(const PopupUI* popup) { return Shown(popup->popupCanvas()); }
    const ScreenObjects& s() const { return gallery->screens; }

    // Members are destroyed in reverse order, so the scene goes before the services, the
    // advertisement package and the folder it was run with.
    TempFolder dataFolder;
    ScriptedAdPackage ads;
    ScriptedGameServices services;
    engine::Scene scene;
    ScreensGallery* gallery = nullptr;

  private:
    std::string previousDataDir;
};

TEST_F(ScreensGalleryTest, TheTitleShowsAloneAtFirst) {
    EXPECT_TRUE(Shown(s().title->titleCanvas));
    EXPECT_FALSE(Shown(s().hud->inGameCanvas));
    EXPECT_FALSE(Shown(s().hud->inGameSkillCanvas));
    for (const PopupUI* p : s().popups->popupUIs) EXPECT_FALSE(Shown(p)) << p->className();
    // Without the count, the loop above would also pass on an empty list.
    EXPECT_EQ(s().popups->popupUIs.size(), 5u);
    EXPECT_FALSE(gallery->round.board->gameObject()->activeSelf());
}

TEST_F(ScreensGalleryTest, OptionsSwitchAndCloseWhereTheyAreDrawn) {
    Click(s().title->optionButton);
    ASSERT_TRUE(Shown(s().options));
    // The button named for the "on" state is the one that turns sound off, and the "off" button
    // turns it back on.
    Click(s().options->soundOnButton);
    EXPECT_FALSE(SaveDatas::Instance().isSoundOn);
    Click(s().options->soundOffButton);  // in the same place
    EXPECT_TRUE(SaveDatas::Instance().isSoundOn);
    Click(s().options->tutorialOnButton);
    EXPECT_FALSE(SaveDatas::Instance().isTutorialOn);
    Click(s().options->exitButton);
    EXPECT_FALSE(Shown(s().options));
    // A popup left on the stack would show here even with its canvas off.
    EXPECT_TRUE(s().popups->popupStack.empty());
    // With the popup closed, the title's buttons take clicks again.
    Click(s().title->optionButton);
    EXPECT_TRUE(Shown(s().options));
}

TEST_F(ScreensGalleryTest, StartPauseResumeAndExitARound) {
    Click(s().title->startButton);
    EXPECT_FALSE(Shown(s().title->titleCanvas));
    EXPECT_TRUE(Shown(s().hud->inGameCanvas));
    EXPECT_TRUE(Shown(s().hud->inGameSkillCanvas));
    EXPECT_TRUE(gallery->round.board->gameObject()->activeSelf());
    EXPECT_FALSE(gallery->round.board->isPause);

    Click(s().hud->pauseButton);
    EXPECT_TRUE(Shown(s().pause));
    EXPECT_TRUE(gallery->round.board->isPause);
    Click(s().pause->resumeButton);
    EXPECT_FALSE(Shown(s().pause));
    EXPECT_FALSE(gallery->round.board->isPause);

    // One click on each of two skill buttons must give exactly 1: speed adds one and shield adds
    // none.
    int skills = 0;
    s().hud->SkillButtonEvt.Add(this, [&](SkillType) { ++skills; });
    Click(s().hud->skillSpeedButton);
    Click(s().hud->skillShieldButton);  // shown disabled in the gallery: no click
    EXPECT_EQ(skills, 1);

    Click(s().hud->exitButton);
    EXPECT_TRUE(Shown(s().title->titleCanvas));
    EXPECT_FALSE(Shown(s().hud->inGameCanvas));
    EXPECT_FALSE(gallery->round.board->gameObject()->activeSelf());
}

TEST_F(ScreensGalleryTest, TheRewardedAdvertisementPaysAndShowsTheCountdown) {
    // Holds because the constructor marked a rewarded advertisement ready; without one, the steps
    // below would have nothing to complete.
    ASSERT_TRUE(s().title->watchADButton->interactable());
    Click(s().title->watchADButton);
    ASSERT_EQ(ads.shown.size(), 1u);
    // Showing the advertisement pays nothing by itself; the script must complete it, and one frame
    // then passes before the labels are read.
    ads.CompleteRewarded();
    Frames(1);
    EXPECT_EQ(s().title->itemCountText->text(), "100");
    EXPECT_TRUE(s().title->remainingADTimePanel->activeInHierarchy());
    EXPECT_EQ(s().title->remainingADTimeText->text(), "10:00");
    Click(s().title->watchADButton);  // waiting: nothing happens
    // Still the one advertisement from the first click, so the second click asked for none.
    EXPECT_EQ(ads.shown.size(), 1u);
}

TEST_F(ScreensGalleryTest, TutorialToggleAndStartAndTheScorePopupsButtons) {
    Key(engine::Key::Num1);
    ASSERT_TRUE(Shown(s().tutorial));
    Click(s().tutorial->dontShowNeverTutorialToggle);
    EXPECT_TRUE(s().tutorial->isDontShowNeverTutorial);
    // The toggle is first checked on the popup alone; the saved option is checked after the start
    // button has closed it.
    Click(s().tutorial->gameStartButton);
    EXPECT_FALSE(Shown(s().tutorial));
    EXPECT_FALSE(SaveDatas::Instance().isTutorialOn);

    // Keys 3 and 4 open the same score popup, with the best-score picture on for 3 and off for 4.
    Key(engine::Key::Num3);
    ASSERT_TRUE(Shown(s().score));
    EXPECT_TRUE(s().score->bestScoreImage->gameObject()->activeSelf());
    int shared = 0;
    s().score->shareButtonEvt.Add(this, [&] { ++shared; });
    Click(s().score->shareButton);
    EXPECT_EQ(shared, 1);
    Click(s().score->retryButton);
    EXPECT_FALSE(Shown(s().score));

    Key(engine::Key::Num4);
    EXPECT_FALSE(s().score->bestScoreImage->gameObject()->activeSelf());
    Click(s().score->moveToTitleButton);
    EXPECT_FALSE(Shown(s().score));
    Key(engine::Key::Num2);
    Key(engine::Key::Escape);
    // Checks the stack and not the canvas, since Key does not wait and a closing popup leaves the
    // stack before its canvas goes off.
    EXPECT_TRUE(s().popups->popupStack.empty());
}

TEST_F(ScreensGalleryTest, LeaderboardShareAndOtherGamesAnswerTheirClicks) {
    // Set before the click, because the leaderboard screen is expected only after a successful
    // sign-in.
    services.signInSucceeds = true;
    Click(s().title->leaderboardButton);
    EXPECT_EQ(services.screens.size(), 1u);
    Click(s().title->otherGamesButton);
    Click(s().title->shareButton);
    EXPECT_FALSE(engine::UrlOpener::recorded().empty());
}

// Every popup's title sits under its panel's snow cap, clear of its icicles.
TEST_F(ScreensGalleryTest, EveryPopupsTitleIsClearOfTheIcicles) {
    for (const PopupUI* p : s().popups->popupUIs) {
        SCOPED_TRACE(p->className());
        // Zero passes, so a title may just touch the limit. EXPECT lets the loop go on, and the
        // trace names each popup that fails.
        EXPECT_GE(testsupport::TitleClearance(p->popupCanvas()->gameObject()), 0);
    }
}
