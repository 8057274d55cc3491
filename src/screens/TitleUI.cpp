/*
 * Runs the title screen: it switches the canvas, holds the buttons back during the splash and
 * drives the rewarded-advertisement cycle. Awake registers the handlers and starts CheckSplash,
 * which opens the gate and starts the countdown routine. A reward travels from OnWatchADButton
 * through StartRewardAD to GiveReward by way of event subscriptions kept as members, and
 * GiveReward then starts the countdown again.
 */
#include "screens/TitleUI.h"

#include <utility>

#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/ShareSheet.h"
#include "round/ConstVariables.h"
#include "screens/DeveloperPages.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/PopupUIManager.h"
#include "screens/ScreenButton.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"

using engine::RuntimePlatform;

const std::string& TitleUI::DeveloperPageAndroid() {
    static const std::string page =
        "https://" ICEBERRY_PLAY_STORE_HOST "/store/apps/developer?id=" ICEBERRY_DEVELOPER_NAME;
    return page;
}

const std::string& TitleUI::DeveloperPageIOS() {
    static const std::string page = "https://" ICEBERRY_APP_STORE_HOST "/developer/" ICEBERRY_DEVELOPER_NAME
                                    "/id" ICEBERRY_IOS_DEVELOPER_ID;
    return page;
}

void TitleUI::Awake() {
    AddButtonEvt(startButton, "startButton", [this] { OnStartButton(); });
    AddButtonEvt(optionButton, "optionButton", [this] { OnOptionButton(); });
    AddButtonEvt(watchADButton, "watchADButton", [this] { OnWatchADButton(); });
    AddButtonEvt(otherGamesButton, "otherGamesButton", [this] { OnOtherGamesButton(); });
    AddButtonEvt(shareButton, "shareButton", [this] { OnShareButton(); });
    AddButtonEvt(leaderboardButton, "leaderboardButton", [this] { OnLeaderboardButton(); });
    StartRoutine(CheckSplash());
}

void TitleUI::Start() {
    Show();
}

void TitleUI::AddButtonEvt(engine::ui::Button* button, std::string_view field, std::function<void()> action) {
    // The flag is read at each click, not at registration, so handlers added in Awake begin to act
    // as soon as CheckSplash sets it.
    ScreenButton::AddClick(button, "TitleUI", field, [this, action = std::move(action)] {
        if (endSplash) action();
    });
}

void TitleUI::Show() {
    if (titleCanvas) titleCanvas->gameObject()->SetActive(true);
    WriteItemCount();
    if (engine::Trace::enabled()) engine::Trace::Line("TitleUI.Show");
    ShowEvt.Raise();
}

void TitleUI::Hide() {
    if (titleCanvas) titleCanvas->gameObject()->SetActive(false);
    if (engine::Trace::enabled()) engine::Trace::Line("TitleUI.Hide");
    HideEvt.Raise();
}

void TitleUI::WriteItemCount() {
    if (itemCountText) itemCountText->SetText(engine::Format("{0}", SaveDatas::Instance().GetItemCount()));
    // A score of 1234567 is written as 1,234,567, and zero as 0.
    if (bestScoreText) bestScoreText->SetText(engine::Format("{0:#,##0}", SaveDatas::Instance().bestScore));
}

engine::Routine TitleUI::CheckSplash() {
    while (!engine::AppFacts::isSplashDone()) co_await engine::NextFrame{};
    // Set before ShowEvt is raised below, so a listener that asks isEndSplash during that second
    // event gets true.
    endSplash = true;
    WriteItemCount();
    countdownRoutine = StartRoutine(CheckRemainingTimeShowAD());
    GameServiceManager::Instance().Init();
    ShowEvt.Raise();
}

engine::Routine TitleUI::CheckRemainingTimeShowAD() {
    // The button stays off through three waits: the save data being loaded, the pause since the
    // last advertisement running out, and a new advertisement being ready.
    if (watchADButton) watchADButton->SetInteractable(false);
    while (!SaveDatas::Instance().IsLoaded()) co_await engine::NextFrame{};
    for (;;) {
        // Asked afresh on every pass instead of counted down here, so waits that run a little over
        // one second do not add up to a wrong time.
        int remaining = SaveDatas::Instance().GetRemainingSecondsShowAD();
        if (remaining <= 0) break;
        // With 125 seconds left, 125 / 60 and 125 % 60 give 02:05.
        engine::FormatInto(countdown, "{0:00}:{1:00}", remaining / 60, remaining % 60);
        if (remainingADTimeText) remainingADTimeText->SetText(countdown);
        if (remainingADTimePanel) remainingADTimePanel->SetActive(true);
        co_await engine::Seconds{1};
    }
    // The pause is over, but a panel that the countdown switched on stays up at 00:00 until an
    // advertisement is ready.
    if (remainingADTimeText) remainingADTimeText->SetText("00:00");
    while (!AdManager::Instance().IsRewardedAdReadyAnyone()) co_await engine::NextFrame{};
    if (watchADButton) watchADButton->SetInteractable(true);
    if (remainingADTimePanel) remainingADTimePanel->SetActive(false);
}

void TitleUI::OnStartButton() {
    Hide();
    if (inGameUI) inGameUI->Show();
}

void TitleUI::OnOptionButton() {
    if (popupUIManager) popupUIManager->Show<OptionPopupUI>();
}

void TitleUI::OnWatchADButton() {
    watchADAndGetItemButtonEvt.Raise();
    AdManager& ads = AdManager::Instance();
    // Subscribed before the advertisement is asked for, so a start event raised during that call
    // is not missed. When the request returns false the subscription is dropped again, and no
    // later advertisement can set off this handler.
    startRewardSubscription = ads.StartRewardedAdEvt.Subscribe(this, &TitleUI::StartRewardAD);
    if (!ads.ShowRewardedAdAnyone()) startRewardSubscription.Reset();
}

void TitleUI::StartRewardAD() {
    // One press listens for one start; the outcome events are listened to only from here on.
    startRewardSubscription.Reset();
    AdManager& ads = AdManager::Instance();
    skipRewardSubscription = ads.SkipRewardedEvt.Subscribe(this, &TitleUI::SkipRewardAD);
    completeRewardSubscription = ads.CompleteRewardedEvt.Subscribe(this, &TitleUI::CompleteRewardAD);
}

// A skipped advertisement earns the same reward as a completed one.
void TitleUI::CompleteRewardAD() {
    GiveReward();
}

void TitleUI::SkipRewardAD() {
    GiveReward();
}

void TitleUI::GiveReward() {
    SaveDatas& save = SaveDatas::Instance();
    // The watch time is set before the countdown restarts below, because that routine reads the
    // remaining seconds from the same save data. Time and coins are both changed before the single
    // SaveData call, so they are stored together.
    save.SetNewLastWatchADTime();
    save.AddItemCount();
    save.SaveData();
    WriteItemCount();
    // Skip and complete both lead here, so dropping both subscriptions lets whichever comes first
    // give the reward and keeps the other from giving it twice.
    skipRewardSubscription.Reset();
    completeRewardSubscription.Reset();
    if (remainingADTimePanel) remainingADTimePanel->SetActive(true);
    if (watchADButton) watchADButton->SetInteractable(false);
    // A routine still waiting would otherwise run beside the new one, writing the same text and
    // switching the button back on.
    StopRoutine(countdownRoutine);
    countdownRoutine = StartRoutine(CheckRemainingTimeShowAD());
    getRewardEvt.Raise();
}

// The stores' pages open in a phone's store and, on the desktop, in the browser: the desktop shows the
// Android pages, the ones a browser can show without a store installed.
void TitleUI::OnOtherGamesButton() {
    engine::AppFacts::OpenURL(engine::AppFacts::platform() == RuntimePlatform::IPhone
                                  ? DeveloperPageIOS()
                                  : DeveloperPageAndroid());
}

void TitleUI::OnShareButton() {
    ShareSheet::Current().ShareURL(std::string(engine::AppFacts::platform() == RuntimePlatform::IPhone
                                                   ? ConstVariables::iOSAppStoreLink
                                                   : ConstVariables::googlePlayStoreLink),
                                   "");
}

void TitleUI::OnLeaderboardButton() {
    GameServiceManager& services = GameServiceManager::Instance();
    // Until the services are initialised, a press asks for Init instead of the leaderboard.
    if (services.IsInitialize())
        services.ShowLeaderboard();
    else
        services.Init();
}
