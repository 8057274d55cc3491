/*
 * Drives the ad package by its clock alone, with no scene or overlay. Time moves when a test ticks
 * it, first through initialising, then loading, then the countdown of an ad on screen. The
 * handlers write each outcome with its placement into one list, so a test can check both what was
 * reported and that nothing else was.
 */
#include "platform/HouseAdPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Kind = HouseAdPackage::Kind;
using Net = AdPackageNetwork;

namespace {
class HouseAdPackageTest : public ::testing::Test {
  protected:
    // Timing() is static, so it can be called here before the members exist.
    HouseAdPackageTest() : ads(Timing()) {
        ads.RewardedAdCompleted.Add(this,
                                    [this](Net, AdPlacement p) { reports.push_back("completed " + p.name); });
        ads.RewardedAdSkipped.Add(this,
                                  [this](Net, AdPlacement p) { reports.push_back("skipped " + p.name); });
        ads.InterstitialAdCompleted.Add(
            this, [this](Net, AdPlacement p) { reports.push_back("interstitial " + p.name); });
    }
    // Seconds to initialise, to load, to watch a rewarded ad, and before an interstitial can be
    // closed.
    static HouseAdPackage::Timing Timing() { return {1.0f, 3.0f, 10.0f, 5.0f}; }
    // Ticks in frames of 1/60 s, as the overlay does.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose one.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) ads.Tick(1 / 60.0f);
    }
    // The extra 0.1 s keeps the result clear of rounding in the summed frame times.
    void Ready() { Run(1.0f + 3.0f + 0.1f); }

    HouseAdPackage ads;
    std::vector<std::string> reports;
};
}  // namespace

TEST_F(HouseAdPackageTest, InitialisesItselfThenFetchesOneOfEachKind) {
    EXPECT_TRUE(ads.autoInit());
    EXPECT_FALSE(ads.IsInitialized());
    Run(0.9f);
    EXPECT_FALSE(ads.IsInitialized());
    Run(0.2f);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsRewardedAdReady());
    // 3.9 s in all: loading began at 1 s and takes 3, so the ads are due at 4 s. The next run goes
    // to 4.2 s.
    Run(2.8f);
    EXPECT_FALSE(ads.IsInterstitialAdReady());
    Run(0.3f);
    EXPECT_TRUE(ads.IsRewardedAdReady());
    EXPECT_TRUE(ads.IsInterstitialAdReady());
    EXPECT_TRUE(ads.IsRewardedAdReady(Net::AdMob, AdPlacement::Default()));
    EXPECT_FALSE(ads.IsRewardedAdReady(Net::None, AdPlacement::Default()));
}

TEST_F(HouseAdPackageTest, ARewardedAdClosedBeforeTheEndIsSkipped) {
    Ready();
    ads.ShowRewardedAd(AdPlacement{"title"});
    ASSERT_TRUE(ads.showing());
    EXPECT_FALSE(ads.IsRewardedAdReady());  // shown: gone until the next load
    EXPECT_TRUE(ads.canClose());
    // Half a second short of the 10 s. A rewarded ad can be closed at any point, but closing early
    // gives a skip.
    Run(9.5f);
    ads.Close();
    EXPECT_EQ(reports, (std::vector<std::string>{"skipped title"}));
    EXPECT_FALSE(ads.showing());
}

TEST_F(HouseAdPackageTest, ARewardedAdWatchedToTheEndIsCompletedWhenClosed) {
    Ready();
    ads.ShowRewardedAd();
    Run(10.1f);
    // Exact, since the countdown stops at zero although 10.1 s have run.
    EXPECT_EQ(ads.showing()->remaining, 0.0f);
    EXPECT_TRUE(reports.empty());  // the player closes it
    ads.Close();
    EXPECT_EQ(reports, (std::vector<std::string>{"completed Default"}));
}

TEST_F(HouseAdPackageTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    Ready();
    ads.ShowInterstitialAd();
    Run(4.9f);
    EXPECT_FALSE(ads.canClose());
    // At 4.9 of 5 s this close is ignored: the ad stays up and nothing is reported.
    ads.Close();
    EXPECT_TRUE(ads.showing());
    Run(0.2f);
    ads.Close();
    EXPECT_EQ(reports, (std::vector<std::string>{"interstitial Default"}));
}

TEST_F(HouseAdPackageTest, ALoadAfterAShowMakesTheNextOneReadyLater) {
    Ready();
    ads.ShowInterstitialAd();
    ads.LoadInterstitialAd();
    Run(3.1f);
    // Fetched, but not ready while one is on screen: it could not be shown now.
    EXPECT_FALSE(ads.IsInterstitialAdReady());
    // The rewarded ad loaded by Ready() is still held, but it too counts as not ready while
    // another ad is on screen.
    EXPECT_FALSE(ads.IsRewardedAdReady());
    ads.ShowInterstitialAd();  // one on screen already: nothing happens
    // 5.1 s since the first show. Had the second call restarted the countdown, just 2 s would have
    // passed and the close would be ignored.
    Run(2.0f);
    ads.Close();
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(ads.IsInterstitialAdReady());
    EXPECT_TRUE(ads.IsRewardedAdReady());
}

TEST_F(HouseAdPackageTest, NothingShowsBeforeItIsReady) {
    ads.ShowRewardedAd();
    Run(1.1f);
    // Initialised at 1 s, but the load is not finished before 4 s.
    ads.ShowRewardedAd();
    EXPECT_FALSE(ads.showing());
    // A banner needs no such wait: it is set at 1.1 s.
    ads.ShowBanner(AdBannerPosition::Bottom, AdBannerSize::Standard);
    EXPECT_EQ(ads.banner(), AdBannerPosition::Bottom);
    ads.HideBanner();
    EXPECT_FALSE(ads.banner());
}
