/*
 * Tests the title screen together with the parts it drives: the HUD, the option popup, the
 * rewarded advertisement, the store pages, sharing and the leaderboard. Build puts these into the
 * scene, and a test calls it after setting up the splash, the advertisement or the save data as it
 * needs. Two kinds of time are in play: now feeds UtcClock and moves only when a test changes it,
 * while Frames advances game time. The countdown depends on both, since its value comes from the
 * clock and its refresh from the frames.
 */
#include "screens/TitleUI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "round/ConstVariables.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/PopupUIManager.h"

using engine::RuntimePlatform;
using engine::ui::Button;
using Kind = ScriptedAdPackage::Kind;

namespace {
constexpr std::int64_t Noon = 639336240000000000LL;  // 2026-12-23 12:00:00 UTC
constexpr std::int64_t Second = UtcClock::TicksPerSecond;
}  // namespace

class TitleUITest : public ScreensFixture {
  protected:
    TitleUITest() {
        now = Noon;
        // The handler reads the member at each call, so a test moves the clock just by changing
        // now. The base fixture's destructor takes the source away again.
        UtcClock::SetSource([this] { return now; });
    }
    // The title screen with a HUD, an option popup and the advertising facade started, as the game has them.
    void Build() {
        // Loaded before any object exists, so the title finds the save data in place when it is
        // built.
        SaveDatas::Instance().LoadData();
        engine::Scene::BuildScope build(scene);
        auto* starter = scene.CreateObject("StartUp")->AddComponent<engine::Behaviour>();
        // Init is a routine and needs a behaviour to run on; a plain one on its own object does.
        starter->StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
        manager = scene.CreateObject("PopupUIManager")->AddComponent<PopupUIManager>();
        engine::ui::Canvas* optionCanvas = MakeCanvas("OptionCanvas");
        options = scene.CreateObject("OptionPopupUI")->AddComponent<OptionPopupUI>();
        options->Wire(optionCanvas, nullptr);
        optionCanvas->gameObject()->SetActive(false);
        manager->popupUIs = {options};
        hud = scene.CreateObject("InGameUI")->AddComponent<InGameUI>();
        hud->inGameCanvas = MakeCanvas("InGameCanvas");
        hud->inGameCanvas->gameObject()->SetActive(false);

        title = scene.CreateObject("TitleUI")->AddComponent<TitleUI>();
        title->inGameUI = hud;
        title->popupUIManager = manager;
        title->titleCanvas = MakeCanvas("TitleCanvas");
        engine::Transform* root = title->titleCanvas->transform();
        // Addresses of the title's button fields, filled in by the loop below.
        Button** buttons[] = {&title->startButton,      &title->watchADButton, &title->optionButton,
                              &title->otherGamesButton, &title->shareButton,   &title->leaderboardButton};
        for (Button** b : buttons) *b = MakeElement("Button", root)->gameObject()->AddComponent<Button>();
        title->itemCountText = MakeElement("ItemCount", root)->gameObject()->AddComponent<engine::ui::Text>();
        title->remainingADTimePanel = MakeElement("Panel", root)->gameObject();
        // The countdown text is a child of the panel, so switching the panel off hides it too.
        title->remainingADTimeText = MakeElement("Countdown", title->remainingADTimePanel->transform())
                                         ->gameObject()
                                         ->AddComponent<engine::ui::Text>();
        // The panel and the canvas start hidden, so finding either active later shows that the
        // title switched it on.
        title->remainingADTimePanel->SetActive(false);
        title->titleCanvas->gameObject()->SetActive(false);
        title->ShowEvt.Add(this, [this] { ++titleShows; });
    }
    bool PanelShown() const { return title->remainingADTimePanel->activeSelf(); }
    const std::string& Countdown() const { return title->remainingADTimeText->text(); }
    // Presses the buttons whether or not they are enabled, so that the effect of every one can be
    // checked at once.
    void PressEveryButton() {
        for (Button* b : {title->startButton, title->watchADButton, title->optionButton,
                          title->otherGamesButton, title->shareButton, title->leaderboardButton})
            b->Press();
    }

    std::int64_t now = 0;
    PopupUIManager* manager = nullptr;
    OptionPopupUI* options = nullptr;
    InGameUI* hud = nullptr;
    TitleUI* title = nullptr;
    int titleShows = 0;
};

TEST_F(TitleUITest, NoButtonActsBeforeTheSplashHasGoneNorLater) {
    engine::AppFacts::SetSplashDone(false);
    // With an advertisement ready, the splash is what has to hold the watch button back, not a
    // missing advertisement.
    ads.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    Build();
    Frames(3);
    EXPECT_TRUE(title->titleCanvas->gameObject()->activeSelf()) << "shown on its first frame";
    EXPECT_EQ(titleShows, 1);
    PressEveryButton();
    engine::AppFacts::SetSplashDone(true);
    // Gives the title frames to notice the end of the splash. A click that had been kept for later
    // would take effect here and fail the checks below.
    Frames(2);

    EXPECT_TRUE(title->isEndSplash());
    EXPECT_EQ(titleShows, 2) << "once more when the splash has gone";
    EXPECT_EQ(services.signInCalls, 1) << "the leaderboard's sign-in starts after the splash";
    // The clicks made during the splash were dropped, not kept for later.
    EXPECT_FALSE(hud->inGameCanvas->gameObject()->activeSelf());
    EXPECT_TRUE(manager->popupStack.empty());
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_TRUE(engine::UrlOpener::recorded().empty());
    EXPECT_TRUE(share.urls.empty());
    EXPECT_TRUE(services.screens.empty());
    EXPECT_EQ(title->itemCountText->text(), "50");
}

TEST_F(TitleUITest, AFreshSaveCountsNothingAndEnablesTheButtonOnceAnAdvertisementIsReady) {
    Build();
    Frame();
    EXPECT_EQ(Countdown(), "00:00");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(title->watchADButton->interactable());
    // Nothing is ready yet, so waiting alone must not enable the button, although the countdown
    // already stands at zero.
    Frames(30);
    EXPECT_FALSE(title->watchADButton->interactable()) << "no advertisement ready yet";

    ads.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    // Forced on so that the next frame has something to hide. The panel was already off, and the
    // check below would otherwise pass without any work by the title.
    title->remainingADTimePanel->SetActive(true);
    Frame();
    EXPECT_TRUE(title->watchADButton->interactable());
    EXPECT_FALSE(PanelShown());
}

TEST_F(TitleUITest, TheCountdownShowsMinutesAndSecondsRefreshedEachSecondOfGameTime) {
    // The wait is 600 seconds. Placing the last advertisement 539 seconds before Noon leaves 61,
    // which reads "01:01". The value is set before Build, and the data folder is new, so there is
    // no saved file for the load to bring back.
    SaveDatas::Instance().lastWatchADTime = Noon - (600 - 61) * Second;
    ads.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    Build();
    // Read without running a frame: the text and the panel have to be right as soon as Build
    // returns.
    EXPECT_EQ(Countdown(), "01:01");
    EXPECT_TRUE(PanelShown());
    now += Second;
    Frames(30);  // half a second of game time: the text is not read again yet
    EXPECT_EQ(Countdown(), "01:01");
    // Together with the 30 frames before, this makes 61, just past one second of game time, so the
    // text is read again and shows the 60 seconds left.
    Frames(31);
    EXPECT_EQ(Countdown(), "01:00");
    EXPECT_FALSE(title->watchADButton->interactable());

    // Uses up the 60 seconds that were left. The 61 frames again carry game time past the next
    // refresh, which enables the button and hides the panel.
    now += 60 * Second;
    Frames(61);
    EXPECT_EQ(Countdown(), "00:00");
    EXPECT_TRUE(title->watchADButton->interactable());
    EXPECT_FALSE(PanelShown());
}

TEST_F(TitleUITest, ACompletedOrSkippedAdvertisementGivesFiftyCoinsAndRestartsTheCountdown) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "completed");
        // Both the instance and its file have to go. With the file left in place, the load in
        // Build would bring back the 100 coins of the first turn.
        SaveDatas::ResetInstanceForTests();
        std::filesystem::remove(dataFolder.File("savedata.json"));
        ads.shown.clear();
        ads.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
        // Builds a new set of objects in each turn, and the members then point to the newest ones.
        Build();
        Frame();
        ASSERT_TRUE(title->watchADButton->interactable());
        int pressed = 0;
        title->watchADAndGetItemButtonEvt.Add(this, [&] { ++pressed; });

        // The press shows the advertisement and leaves one handler each for completion and
        // skipping, waiting for its result.
        title->watchADButton->Press();
        EXPECT_EQ(pressed, 1);
        ASSERT_EQ(ads.shown.size(), 1u);
        AdManager& facade = AdManager::Instance();
        EXPECT_EQ(facade.StartRewardedAdEvt.Count(), 0u) << "the start handler removed itself";
        EXPECT_EQ(facade.CompleteRewardedEvt.Count(), 1u);
        EXPECT_EQ(facade.SkipRewardedEvt.Count(), 1u);

        // Time passes while the advertisement plays. The countdown must start from its end:
        // counted from the press, it would read "09:30" below instead of "10:00".
        now += 30 * Second;
        if (skip)
            ads.SkipRewarded();
        else
            ads.CompleteRewarded();
        // A fresh save holds 50 coins and the reward adds 50, for a skipped advertisement as well
        // as a completed one.
        EXPECT_EQ(title->itemCountText->text(), "100");
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(Countdown(), "10:00");
        EXPECT_FALSE(title->watchADButton->interactable());
        // Whichever report came, both handlers must be gone. The one left over could otherwise pay
        // again for a later advertisement.
        EXPECT_EQ(facade.CompleteRewardedEvt.Count(), 0u);
        EXPECT_EQ(facade.SkipRewardedEvt.Count(), 0u);
        std::string saved = SaveFileText();
        EXPECT_NE(saved.find("\"gameItemCount\":100"), std::string::npos) << saved;
        // now has not moved since the reward, so the saved time must match it exactly.
        EXPECT_NE(saved.find("\"lastWatchADTime\":" + std::to_string(now)), std::string::npos) << saved;
        // A second report of the same advertisement gives nothing more.
        ads.CompleteRewarded();
        EXPECT_EQ(SaveDatas::Instance().gameItemCount, 100);
        // The handler refers to pressed, which ends with this turn, so it is removed first.
        title->watchADAndGetItemButtonEvt.Remove(this);
        // Takes the old title out of the scene before the next turn builds another.
        scene.Destroy(title->gameObject());
        Frame();
    }
}

TEST_F(TitleUITest, AnAdvertisementThatIsNotReadyLeavesNoSubscriptionBehind) {
    ads.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    Build();
    Frame();
    // Withdrawn after the frame that saw it ready, and pressed without another frame in between,
    // so the title has no chance to refresh the button and must cope with the failed show itself.
    ads.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, false);
    title->watchADButton->Press();
    EXPECT_TRUE(ads.shown.empty());
    // The start handler is added for a show that then does not happen, so it has to be taken off
    // again at once. If it stayed, the next advertisement would run it as well.
    EXPECT_EQ(AdManager::Instance().StartRewardedAdEvt.Count(), 0u);
    EXPECT_EQ(title->itemCountText->text(), "50");
}

TEST_F(TitleUITest, StartHandsOverToTheHudAndOptionsOpenTheOptionPopup) {
    Build();
    Frame();
    title->optionButton->Press();
    EXPECT_EQ(manager->popupStack, (std::vector<PopupUI*>{options}));
    manager->Hide<OptionPopupUI>();

    // One list for both events, so that their order is checked too: the title has to be gone
    // before the HUD appears.
    std::vector<std::string> events;
    title->HideEvt.Add(this, [&] { events.push_back("title hidden"); });
    hud->ShowEvt.Add(this, [&] { events.push_back("hud shown"); });
    title->startButton->Press();
    EXPECT_EQ(events, (std::vector<std::string>{"title hidden", "hud shown"}));
    EXPECT_FALSE(title->titleCanvas->gameObject()->activeSelf());
    EXPECT_NE(trace.find(R"("ev":"TitleUI.Click","button":"startButton")"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("ev":"TitleUI.Hide")"), std::string::npos);
}

TEST_F(TitleUITest, OtherGamesAndShareUseThePlatformsStore) {
    struct Case {
        RuntimePlatform platform;
        std::string page, link;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, TitleUI::DeveloperPageAndroid(),
         std::string(ConstVariables::googlePlayStoreLink)},
        {RuntimePlatform::IPhone, TitleUI::DeveloperPageIOS(), std::string(ConstVariables::iOSAppStoreLink)},
        // The desktop opens and shares the Android pages: a browser shows them without a store.
        {RuntimePlatform::Other, TitleUI::DeveloperPageAndroid(),
         std::string(ConstVariables::googlePlayStoreLink)},
    };
    Build();
    Frame();
    for (const Case& c : cases) {
        // Changed after Build, so the title must look the platform up at each press and not keep
        // the one it started with.
        engine::AppFacts::SetPlatform(c.platform);
        // Emptied for each case, so that the counts of 1 below belong to this case's presses
        // alone.
        engine::UrlOpener::ClearRecorded();
        share.urls.clear();
        title->otherGamesButton->Press();
        title->shareButton->Press();
        ASSERT_EQ(engine::UrlOpener::recorded().size(), 1u);
        EXPECT_EQ(engine::UrlOpener::recorded()[0], c.page);
        ASSERT_EQ(share.urls.size(), 1u);
        EXPECT_EQ(share.urls[0], std::make_pair(c.link, std::string()));
    }
    EXPECT_NE(TitleUI::DeveloperPageAndroid().find("/store/apps/developer?id="), std::string::npos);
}

TEST_F(TitleUITest, LeaderboardOpensWhenSignedInAndSignsInAgainOtherwise) {
    // Has to be set before Build, because the title signs in by itself once the splash is over.
    // That attempt fails and is the first of the two calls counted here.
    services.signInSucceeds = false;
    Build();
    Frame();
    EXPECT_EQ(services.signInCalls, 1);
    EXPECT_FALSE(GameServiceManager::Instance().IsInitialize());
    title->leaderboardButton->Press();
    EXPECT_EQ(services.signInCalls, 2) << "a new sign-in instead of the leaderboard";
    EXPECT_TRUE(services.screens.empty());

    services.signInSucceeds = true;
    // This press only signs in, successfully now. It takes the next one to open the leaderboard,
    // and the single screen counted at the end shows that this one opened nothing.
    title->leaderboardButton->Press();
    EXPECT_TRUE(GameServiceManager::Instance().IsInitialize());
    title->leaderboardButton->Press();
    EXPECT_EQ(services.screens.size(), 1u);
}
