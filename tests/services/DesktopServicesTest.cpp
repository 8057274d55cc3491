/*
 * Checks what constructing a DesktopServices sets up behind the static accessors of the ad,
 * leaderboard, sharing and HTTP services, once with "house" and once with "none". Each test builds
 * it on a live scene, starts the ad manager's Init as a routine on a host object and steps frames
 * so that the routine can advance. The managers outlive a single test, so the fixture resets them
 * before and after.
 */
#include "services/DesktopServices.h"

#include <gtest/gtest.h>

#include "engine/app/Clipboard.h"
#include "engine/app/HttpClient.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/HouseAdPackage.h"
#include "platform/LocalGameServices.h"
#include "platform/TempDataDir.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"

namespace {
struct Host : engine::Behaviour {};

class DesktopServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        AdManager::ResetForTests();
        GameServiceManager::ResetForTests();
        host = scene.CreateObject("host")->AddComponent<Host>();
    }
    // Runs once the test body's own DesktopServices is destroyed but while the scene still exists,
    // since the fixture's members go last.
    void TearDown() override {
        AdManager::ResetForTests();
        GameServiceManager::ResetForTests();
    }
    // Simulated time, not real: Frames(5 * 60) makes 300 steps of 1/60 s, about five seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1 / 60.0f);
    }

    TempDataDir dir;
    engine::Scene scene;
    Host* host = nullptr;
};
}  // namespace

TEST_F(DesktopServicesTest, HouseAdsLeaderboardAndSharingAreInstalled) {
    DesktopServices services(scene, "house");
    ASSERT_NE(services.houseAds(), nullptr);
    EXPECT_NE(engine::HttpClient::Default(), nullptr);
    host->StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
    Frames(5 * 60);  // the house package ticks through its overlay
    EXPECT_TRUE(AdManager::Instance().IsRewardedAdReadyAnyone());
    EXPECT_TRUE(AdManager::Instance().ShowInterstitialAdAnyone());
    EXPECT_TRUE(services.houseAds()->showing());

    GameServiceManager::Instance().Init();
    EXPECT_TRUE(GameServiceManager::Instance().IsInitialize());
    EXPECT_TRUE(GameServiceManager::Instance().ReportScoreToLeaderboard(777, "score"));
    EXPECT_EQ(services.localGameServices()->Top("score", LeaderboardTimeScope::AllTime).size(), 1u);
    EXPECT_TRUE(GameServiceManager::Instance().ShowLeaderboard());
    EXPECT_NE(scene.Find("Leaderboard"), nullptr);
    EXPECT_TRUE(scene.Find("Leaderboard")->activeSelf());

    ShareSheet::Current().ShareText("share me");
    EXPECT_EQ(engine::Clipboard::Current().GetText(), "share me");
    EXPECT_TRUE(scene.Find("Notice")->activeInHierarchy());
}

TEST_F(DesktopServicesTest, NoneNeverHasAnAdvertisement) {
    {
        DesktopServices services(scene, "none");
        EXPECT_EQ(services.houseAds(), nullptr);
        host->StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
        Frames(10 * 60);
        // Init must come to an end even when there is no advertisement; a routine still waiting
        // would be counted here.
        EXPECT_EQ(host->runningRoutineCount(), 0);
        EXPECT_FALSE(AdManager::Instance().IsRewardedAdReadyAnyone());
        EXPECT_FALSE(AdManager::Instance().ShowRewardedAdAnyone());
    }
    // The block above has destroyed the services, and the default client must go with them.
    EXPECT_EQ(engine::HttpClient::Default(), nullptr);
    Frames(2);  // the screens left in the scene reach nothing that has gone
}
