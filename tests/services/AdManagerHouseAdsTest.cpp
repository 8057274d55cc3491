/*
 * Runs the AdManager facade on the house package in simulated time, from start-up to a finished
 * advertisement. The package advances when the host's Update ticks it, so waiting here means
 * stepping the scene. An advertisement is shown, given enough frames to play, then closed by hand
 * before its outcome is checked. AdManager is a singleton pointed at a local package, so each test
 * installs its own and resets the facade before that package goes out of scope.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/HouseAdPackage.h"
#include "services/AdManager.h"

namespace {
struct Host : engine::Behaviour {
    HouseAdPackage* ads = nullptr;
    // Unscaled time keeps the package independent of the engine's time scale.
    void Update() override { ads->Tick(engine::Time::unscaledDeltaTime()); }
};
}  // namespace

// The start-up's Init, the title screen's rewarded advertisement and its events, on the house package.
TEST(AdManagerWithHouseAds, InitWaitsForThePackageThenARewardedAdRunsToItsReward) {
    engine::Time::Reset();
    HouseAdPackage house;
    AdManager::ResetForTests(&house);
    engine::Scene scene;
    auto* host = scene.CreateObject("host")->AddComponent<Host>();
    host->ads = &house;
    engine::LogCapture log;

    host->StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
    // 300 steps of 1/60 s make five simulated seconds, enough for the package to initialise and
    // then load its first advertisements.
    for (int i = 0; i < 5 * 60; ++i) scene.Step(1 / 60.0f);
    EXPECT_EQ(host->runningRoutineCount(), 0);
    EXPECT_GT(log.Count("Wait advertising initialize"), 30);
    EXPECT_TRUE(house.hasConsent());
    ASSERT_TRUE(AdManager::Instance().IsRewardedAdReadyAnyone());

    // The counter's address is the key of its subscription, so the three handlers stay distinct.
    int started = 0, completed = 0, skipped = 0;
    AdManager::Instance().StartRewardedAdEvt.Add(&started, [&] { ++started; });
    AdManager::Instance().CompleteRewardedEvt.Add(&completed, [&] { ++completed; });
    AdManager::Instance().SkipRewardedEvt.Add(&skipped, [&] { ++skipped; });
    EXPECT_TRUE(AdManager::Instance().ShowRewardedAdAnyone());
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(AdManager::Instance().IsRewardedAdReadyAnyone());
    // Eleven simulated seconds let the advertisement run to its reward before Close; the counts
    // below show that closing then does not register as a skip.
    for (int i = 0; i < 11 * 60; ++i) scene.Step(1 / 60.0f);
    house.Close();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(AdManager::Instance().IsRewardedAdReadyAnyone());  // the next one was loaded meanwhile
    AdManager::ResetForTests();
}

// With an interstitial on screen nothing else is ready: the facade must not report a rewarded
// advertisement as shown (and raise its start) when the package cannot put it on screen.
TEST(AdManagerWithHouseAds, NothingElseShowsWhileAnAdvertisementIsOnScreen) {
    engine::Time::Reset();
    // Shorter timings than the defaults, so that one simulated second is enough before the first
    // show.
    HouseAdPackage house(HouseAdPackage::Timing{0.1f, 0.1f, 10.0f, 5.0f});
    AdManager::ResetForTests(&house);
    engine::Scene scene;
    auto* host = scene.CreateObject("host")->AddComponent<Host>();
    host->ads = &house;
    host->StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
    for (int i = 0; i < 60; ++i) scene.Step(1 / 60.0f);
    ASSERT_TRUE(AdManager::Instance().ShowInterstitialAdAnyone());

    int started = 0;
    AdManager::Instance().StartRewardedAdEvt.Add(&started, [&] { ++started; });
    EXPECT_FALSE(AdManager::Instance().IsRewardedAdReadyAnyone());
    EXPECT_FALSE(AdManager::Instance().ShowRewardedAdAnyone());
    EXPECT_FALSE(AdManager::Instance().ShowInterstitialAdAnyone());
    EXPECT_EQ(started, 0);
    EXPECT_EQ(house.showing()->kind, HouseAdPackage::Kind::Interstitial);

    // Six seconds pass before Close. The rewarded advertisement refused above can then be shown
    // without another Init.
    for (int i = 0; i < 6 * 60; ++i) scene.Step(1 / 60.0f);
    house.Close();
    EXPECT_TRUE(AdManager::Instance().ShowRewardedAdAnyone());
    EXPECT_EQ(started, 1);
    AdManager::ResetForTests();
}
