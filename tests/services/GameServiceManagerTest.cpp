/*
 * Runs the process-wide GameServiceManager against a scripted service, so a test decides whether
 * sign-in succeeds and whether the answer comes at once or on FinishSignIn. Init starts a sign-in
 * and subscribes to its outcome, and the tests count subscriptions, calls, reports and screens on
 * the scripted side. The manager's own flag and the service's initialized state are kept apart:
 * the button logic reads the first, while reporting and showing depend on the second.
 */
#include "services/GameServiceManager.h"

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "platform/ScriptedGameServices.h"

namespace {
class GameServiceManagerTest : public ::testing::Test {
  protected:
    // The manager is shared by the whole program, so each test resets it onto its own services
    // object; otherwise the flag set by one test would leak into the next.
    void SetUp() override { GameServiceManager::ResetForTests(&services); }
    // Runs while services still exists, so the manager is reset before the object it was given is
    // destroyed.
    void TearDown() override { GameServiceManager::ResetForTests(); }
    GameServiceManager& manager() { return GameServiceManager::Instance(); }

    // What the title screen's leaderboard button does.
    void PressLeaderboardButton() {
        if (manager().IsInitialize())
            manager().ShowLeaderboard();
        else
            manager().Init();
    }

    ScriptedGameServices services;
};
}  // namespace

TEST_F(GameServiceManagerTest, SuccessfulSignInSetsTheFlagAndEndsTheSubscriptions) {
    manager().Init();
    EXPECT_TRUE(manager().IsInitialize());
    EXPECT_EQ(services.signInCalls, 1);
    // The answer arrived inside Init, so both handlers have already been removed by the time it
    // returns.
    EXPECT_EQ(services.UserLoginSucceeded.Count(), 0u);
    EXPECT_EQ(services.UserLoginFailed.Count(), 0u);
}

TEST_F(GameServiceManagerTest, LeaderboardButtonBeforeSignInSignsInInsteadOfShowing) {
    // Holds the answer back, which lets the test look at the state between the request and its
    // outcome.
    services.answerAtOnce = false;
    manager().Init();
    EXPECT_EQ(services.UserLoginSucceeded.Count(), 1u);
    PressLeaderboardButton();  // sign-in still pending
    EXPECT_TRUE(services.screens.empty());
    // The flag is still false, so the press went to Init again: a second request is made, but no
    // second subscription.
    EXPECT_EQ(services.signInCalls, 2);
    EXPECT_EQ(services.UserLoginSucceeded.Count(), 1u);  // subscribed once, not twice
    services.FinishSignIn();
    EXPECT_TRUE(manager().IsInitialize());
    PressLeaderboardButton();
    EXPECT_EQ(services.screens.size(), 1u);
}

TEST_F(GameServiceManagerTest, RetryAfterAFailedSignIn) {
    services.signInSucceeds = false;
    manager().Init();
    EXPECT_FALSE(manager().IsInitialize());
    // A failure ends both subscriptions just as a success does, which is why the retry below can
    // subscribe afresh to a count of 1.
    EXPECT_EQ(services.UserLoginFailed.Count(), 0u);

    services.signInSucceeds = true;
    services.answerAtOnce = false;
    PressLeaderboardButton();
    EXPECT_EQ(services.signInCalls, 2);
    EXPECT_EQ(services.UserLoginSucceeded.Count(), 1u);
    EXPECT_EQ(services.UserLoginFailed.Count(), 1u);
    services.FinishSignIn();
    EXPECT_TRUE(manager().IsInitialize());
    EXPECT_EQ(services.UserLoginSucceeded.Count(), 0u);
    EXPECT_EQ(services.UserLoginFailed.Count(), 0u);
    // The press that started the retry only signs in; no screen is opened later on its behalf.
    EXPECT_TRUE(services.screens.empty());
}

TEST_F(GameServiceManagerTest, NothingIsShownOrReportedBeforeThePackageIsInitialised) {
    EXPECT_FALSE(manager().ReportScoreToLeaderboard(1200, "score"));
    EXPECT_FALSE(manager().ShowLeaderboard());
    EXPECT_FALSE(manager().ShowLeaderboard("score"));
    EXPECT_FALSE(manager().ShowLeaderboard("score", LeaderboardTimeScope::Week));
    EXPECT_TRUE(services.reports.empty());
    EXPECT_TRUE(services.screens.empty());
}

TEST_F(GameServiceManagerTest, OperationsAskThePackageNotTheFlag) {
    services.initialized = true;  // e.g. signed in by an earlier run of the package
    EXPECT_FALSE(manager().IsInitialize());
    // The score is above the 32-bit range, so a narrowing anywhere on the way to the service would
    // change the recorded value.
    EXPECT_TRUE(manager().ReportScoreToLeaderboard(9'000'000'000LL, "score"));
    EXPECT_TRUE(manager().ShowLeaderboard("score", LeaderboardTimeScope::AllTime));
    ASSERT_EQ(services.reports.size(), 1u);
    EXPECT_EQ(services.reports[0].first, 9'000'000'000LL);
    EXPECT_EQ(services.reports[0].second, "score");
    ASSERT_EQ(services.screens.size(), 1u);
    EXPECT_EQ(services.screens[0].timeScope, LeaderboardTimeScope::AllTime);
}

TEST_F(GameServiceManagerTest, NoPackageMeansNoSignInAndNoReports) {
    // Replaces the service given in SetUp; Init must then return quietly and leave the flag false.
    GameServiceManager::ResetForTests(nullptr);
    manager().Init();
    EXPECT_FALSE(manager().IsInitialize());
    EXPECT_FALSE(manager().ReportScoreToLeaderboard(10, "score"));
}

TEST_F(GameServiceManagerTest, ReportsAndScreensAreTraced) {
    std::string trace;
    engine::Trace::CaptureTo(&trace);
    manager().Init();
    services.initialized = true;
    manager().ReportScoreToLeaderboard(4321, "score");
    manager().ShowLeaderboard();
    // Detaches the capture before the local string goes away, and before the checks read it.
    engine::Trace::CaptureTo(nullptr);
    EXPECT_NE(trace.find(R"("ev":"GameServiceManager.Init")"), std::string::npos) << trace;
    EXPECT_NE(
        trace.find(
            R"("ev":"GameServiceManager.ReportScoreToLeaderboard","score":4321,"leaderboard":"score","result":true)"),
        std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"("ev":"GameServiceManager.ShowLeaderboard","result":true)"), std::string::npos);
}
