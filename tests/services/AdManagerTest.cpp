/*
 * Pins down the AdManager facade against a scripted package whose readiness, initialisation and
 * notifications the test sets by hand. Calls go from the facade to the package, which records
 * them; notifications come back and are raised as the facade's own events once Init has subscribed
 * to them. Init is a coroutine, so a host behaviour runs it and scene steps advance it. The
 * facade's "Anyone" forms walk the network list given to Init, while the other forms go straight
 * to the package.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "platform/ScriptedAdPackage.h"

using engine::LogCapture;
using Kind = ScriptedAdPackage::Kind;
using Net = AdManager::AdNetwork;

namespace {

struct Host : engine::Behaviour {};

class AdManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        // The facade is a process-wide singleton, so it starts each test afresh on this fixture's
        // package. TearDown detaches it again while the package still exists.
        AdManager::ResetForTests(&package);
        host = scene.CreateObject("host")->AddComponent<Host>();
    }
    void TearDown() override { AdManager::ResetForTests(); }

    AdManager& ads() { return AdManager::Instance(); }
    // Starts Init and steps frames until it has ended (or the frame budget runs out).
    bool RunInit(std::vector<Net> networks, int frames = 5) {
        host->StartRoutine(ads().Init(std::move(networks)));
        // StartRoutine already runs the first step of Init, so a budget of 0 frames still succeeds
        // when there is nothing to wait for.
        for (int i = 0; i < frames && host->runningRoutineCount() > 0; ++i) scene.Step(1 / 60.0f);
        return host->runningRoutineCount() == 0;
    }

    // Declared before the scene, so it is destroyed after the scene and the routines running in
    // it.
    ScriptedAdPackage package;
    engine::Scene scene;
    Host* host = nullptr;
};

// Counts how often an event is raised during its own lifetime. Its address is both the
// subscription key and what the handler captures, so it must stay where it was built. Removing the
// handler on destruction keeps the event, which lives in the singleton, from calling a counter
// that has gone.
struct EventCounter {
    explicit EventCounter(engine::Event<>& e) : evt(e) {
        evt.Add(this, [this] { ++count; });
    }
    ~EventCounter() { evt.Remove(this); }
    engine::Event<>& evt;
    int count = 0;
};

}  // namespace

TEST_F(AdManagerTest, InitWaitsForThePackageLoggingEveryFrameThenGrantsConsent) {
    package.selfInit = true;
    package.initialized = false;
    LogCapture log;
    host->StartRoutine(ads().Init({Net::VideoNetwork}));
    scene.Step(1 / 60.0f);
    scene.Step(1 / 60.0f);
    EXPECT_EQ(log.Count("Wait advertising initialize"), 3);  // the first step and two frames
    EXPECT_EQ(package.initCalls, 0);                         // a self-initialising package is not asked
    EXPECT_EQ(package.consentGrants, 0);
    package.initialized = true;
    // The routine sees the flag on its next step, grants consent and ends without another log
    // line.
    scene.Step(1 / 60.0f);
    EXPECT_EQ(host->runningRoutineCount(), 0);
    EXPECT_EQ(package.consentGrants, 1);
    EXPECT_EQ(log.Count("Wait advertising initialize"), 3);
}

TEST_F(AdManagerTest, InitAsksAPackageThatDoesNotInitialiseItself) {
    package.selfInit = false;
    // No frames are needed: the package is asked to initialise, consent is granted and the routine
    // ends, all inside StartRoutine.
    EXPECT_TRUE(RunInit({Net::VideoNetwork}, 0));
    EXPECT_EQ(package.initCalls, 1);
    EXPECT_EQ(package.consentGrants, 1);
}

TEST_F(AdManagerTest, ASecondInitKeepsTheFirstList) {
    package.initialized = true;
    EXPECT_TRUE(RunInit({Net::VideoNetwork}));
    // The second call still has to end as a routine, but it changes nothing: the first list stays
    // and consent is not granted twice.
    EXPECT_TRUE(RunInit({Net::Admob, Net::Facebook}));
    EXPECT_EQ(ads().networks(), (std::vector<Net>{Net::VideoNetwork}));
    EXPECT_EQ(package.consentGrants, 1);
}

TEST_F(AdManagerTest, NotificationsReachTheFacadeOnlyAfterInit) {
    EventCounter completed(ads().CompleteRewardedEvt);
    package.CompleteRewarded();
    EXPECT_EQ(completed.count, 0);
    package.initialized = true;
    RunInit({Net::VideoNetwork});
    package.CompleteRewarded();
    EXPECT_EQ(completed.count, 1);
}

TEST_F(AdManagerTest, AnyoneOperationsAreFalseBeforeInit) {
    package.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    package.SetReady(Kind::Interstitial, AdPackageNetwork::VideoNetwork, true);
    // The package has both kinds ready, but without Init the facade has no network to ask about.
    EXPECT_FALSE(ads().IsRewardedAdReadyAnyone());
    EXPECT_FALSE(ads().ShowRewardedAdAnyone());
    EXPECT_FALSE(ads().IsInterstitialAdReadyAnyone());
    EXPECT_FALSE(ads().ShowInterstitialAdAnyone());
    EXPECT_TRUE(package.shown.empty());
}

TEST_F(AdManagerTest, FirstReadyNetworkWinsAndStartsOnce) {
    package.initialized = true;
    RunInit({Net::Admob, Net::Facebook, Net::VideoNetwork});
    package.SetReady(Kind::Rewarded, AdPackageNetwork::AudienceNetwork, true);
    package.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    EventCounter started(ads().StartRewardedAdEvt);

    // Admob is first in the list but not ready, so the search moves on to Facebook, the package's
    // AudienceNetwork. VideoNetwork is ready too, but comes later and is not shown.
    EXPECT_TRUE(ads().ShowRewardedAdAnyone());
    ASSERT_EQ(package.shown.size(), 1u);
    EXPECT_EQ(package.shown[0].network, AdPackageNetwork::AudienceNetwork);
    EXPECT_EQ(package.shown[0].placement, AdPlacement::Default());
    EXPECT_EQ(started.count, 1);
    ASSERT_EQ(package.loads.size(), 1u);  // the next one, on the package's defaults
    EXPECT_EQ(package.loads[0].kind, Kind::Rewarded);
    // The follow-up load names the package's default network, not the one that has just been
    // shown.
    EXPECT_EQ(package.loads[0].network, package.defaultNetwork);
}

TEST_F(AdManagerTest, ReadinessAsksEveryNetwork) {
    package.initialized = true;
    RunInit({Net::Admob, Net::Facebook, Net::VideoNetwork});
    package.SetReady(Kind::Rewarded, AdPackageNetwork::AdMob, true);
    package.SetReady(Kind::Interstitial, AdPackageNetwork::AdMob, true);
    using Q = std::pair<Kind, AdPackageNetwork>;

    EXPECT_TRUE(ads().IsRewardedAdReadyAnyone());
    // The first network is already ready, yet the other two are still asked: the check does not
    // stop at the first hit. The queries follow the order of the list given to Init.
    EXPECT_EQ(package.readinessQueries, (std::vector<Q>{{Kind::Rewarded, AdPackageNetwork::AdMob},
                                                        {Kind::Rewarded, AdPackageNetwork::AudienceNetwork},
                                                        {Kind::Rewarded, AdPackageNetwork::VideoNetwork}}));
    package.readinessQueries.clear();
    EXPECT_TRUE(ads().IsInterstitialAdReadyAnyone());
    EXPECT_EQ(package.readinessQueries.size(), 3u);
}

TEST_F(AdManagerTest, NothingReadyShowsNothingAndRaisesNothing) {
    package.initialized = true;
    RunInit({Net::Admob, Net::VideoNetwork});
    EventCounter started(ads().StartRewardedAdEvt);
    // The list form, the default form and the placement form must all refuse without starting a
    // load or raising the start event.
    EXPECT_FALSE(ads().ShowRewardedAdAnyone());
    EXPECT_FALSE(ads().ShowRewardedAd());
    EXPECT_FALSE(ads().ShowRewardedAd("title"));
    EXPECT_FALSE(ads().ShowInterstitialAdAnyone());
    EXPECT_TRUE(package.shown.empty());
    EXPECT_TRUE(package.loads.empty());
    EXPECT_EQ(started.count, 0);
}

TEST_F(AdManagerTest, DefaultAndPlacementFormsUseThePackagesDefaults) {
    package.initialized = true;
    package.SetReady(Kind::Rewarded, package.defaultNetwork, true);
    // Init has not run here: these forms need no network list, just the package's default network.
    // A placement given by name is passed on, and the bare form sends the default placement.
    EXPECT_TRUE(ads().IsRewardedAdReady());
    EXPECT_TRUE(ads().ShowRewardedAd());
    EXPECT_TRUE(ads().ShowRewardedAd("title"));
    ASSERT_EQ(package.shown.size(), 2u);
    EXPECT_EQ(package.shown[0].placement, AdPlacement::Default());
    EXPECT_EQ(package.shown[1].placement, AdPlacement{"title"});
    EXPECT_EQ(package.shown[1].network, package.defaultNetwork);
}

TEST_F(AdManagerTest, NetworkNamesConvertToThePackagesAndUnknownValuesToNone) {
    package.SetReady(Kind::Interstitial, AdPackageNetwork::None, true);
    struct Case {
        Net game;
        AdPackageNetwork expected;
    };
    const Case cases[] = {{Net::Admob, AdPackageNetwork::AdMob},
                          {Net::Facebook, AdPackageNetwork::AudienceNetwork},
                          {Net::VideoNetwork, AdPackageNetwork::VideoNetwork},
                          {static_cast<Net>(7), AdPackageNetwork::None}};
    for (const Case& c : cases) {
        package.readinessQueries.clear();
        ads().IsRewardedAdReady(c.game);
        ASSERT_EQ(package.readinessQueries.size(), 1u);
        EXPECT_EQ(package.readinessQueries[0].second, c.expected);
    }
    // The unknown value 7 becomes None, and None was scripted as ready above, so the call
    // succeeds. This shows that the facade forwards the converted value and leaves the decision to
    // the package.
    EXPECT_TRUE(ads().ShowInterstitialAd(static_cast<Net>(7)));
    EXPECT_EQ(package.shown.back().network, AdPackageNetwork::None);
}

TEST_F(AdManagerTest, InterstitialRaisesNoStartOnlyItsCompletion) {
    package.initialized = true;
    RunInit({Net::VideoNetwork});
    package.SetReady(Kind::Interstitial, AdPackageNetwork::VideoNetwork, true);
    EventCounter started(ads().StartRewardedAdEvt);
    EventCounter completed(ads().CompleteInterstitalEvt);

    EXPECT_TRUE(ads().ShowInterstitialAdAnyone());
    // Showing an interstitial does load the next one, but raises no event until the package
    // reports completion.
    EXPECT_EQ(started.count, 0);
    EXPECT_EQ(completed.count, 0);
    ASSERT_EQ(package.loads.size(), 1u);
    EXPECT_EQ(package.loads[0].kind, Kind::Interstitial);
    package.CompleteInterstitial();
    EXPECT_EQ(completed.count, 1);
}

TEST_F(AdManagerTest, CompletedAndSkippedRewardedRaiseTheirEvents) {
    package.initialized = true;
    RunInit({Net::VideoNetwork});
    EventCounter completed(ads().CompleteRewardedEvt);
    EventCounter skipped(ads().SkipRewardedEvt);
    package.SkipRewarded();
    package.CompleteRewarded();
    package.CompleteRewarded();
    EXPECT_EQ(skipped.count, 1);
    EXPECT_EQ(completed.count, 2);
}

TEST_F(AdManagerTest, BannerNeedsAnInitialisedPackageAndFallsBackToTop) {
    // Before the package is initialised, both banner calls are dropped without reaching it.
    ads().ShowBanner(AdManager::BannerPosition::Bottom);
    ads().HideBanner();
    EXPECT_EQ(package.bannerShows, 0);
    EXPECT_EQ(package.bannerHides, 0);

    package.initialized = true;
    ads().ShowBanner(AdManager::BannerPosition::Bottom);
    EXPECT_EQ(package.banner, AdBannerPosition::Bottom);
    LogCapture log;
    // 2 is outside the handled positions. The call logs the number and still shows a banner, at
    // the top.
    ads().ShowBanner(static_cast<AdManager::BannerPosition>(2));
    EXPECT_EQ(log.Count("[AdManager]ShowBanner(). Not implement. 2"), 1);
    EXPECT_EQ(package.banner, AdBannerPosition::Top);
    ads().HideBanner();
    EXPECT_FALSE(package.banner.has_value());
}

TEST_F(AdManagerTest, ShowsAndEventsAreTraced) {
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    package.initialized = true;
    RunInit({Net::Admob, Net::VideoNetwork});
    package.SetReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    ads().ShowRewardedAdAnyone();
    package.CompleteRewarded();
    // Capturing ends before the checks, since the trace writes into a local string that goes away
    // with the test.
    engine::Trace::CaptureTo(nullptr);
    // Each attempt is traced, including the refused one for Admob, which comes first in the list.
    // The trace uses the game's spelling "Admob", not the package's "AdMob".
    EXPECT_NE(trace.find(R"("ev":"AdManager.ShowRewardedAd","network":"Admob","result":false)"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"("ev":"AdManager.ShowRewardedAd","network":"VideoNetwork","result":true)"),
              std::string::npos);
    EXPECT_NE(trace.find(R"("ev":"AdManager.StartRewardedAdEvt")"), std::string::npos);
    EXPECT_NE(trace.find(R"("ev":"AdManager.CompleteRewardedEvt")"), std::string::npos);
}
