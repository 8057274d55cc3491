/*
 * Passes sign-in, leaderboard and score requests on to the current package and answers whether
 * each was handed over. Init subscribes to the package's two login notifications and starts the
 * sign-in; whichever arrives first drops both subscriptions and settles isInitialize. The show and
 * score calls do not read that flag: they ask the package itself each time. The package pointer is
 * static, so it can be set before the instance exists and stays when the instance is replaced.
 */
#include "services/GameServiceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace {
const char* ScopeName(LeaderboardTimeScope scope) {
    switch (scope) {
        case LeaderboardTimeScope::Today:
            return "Today";
        case LeaderboardTimeScope::Week:
            return "Week";
        case LeaderboardTimeScope::AllTime:
            return "AllTime";
    }
    // Reached by a value outside the three cases, so the trace still gets a text.
    return "?";
}
}  // namespace

GameServiceManager& GameServiceManager::Instance() {
    if (!instance) instance.reset(new GameServiceManager());
    return *instance;
}

void GameServiceManager::UsePackage(GameServicesPackage* p) {
    // A sign-in still pending on the old package must not report to this instance as if it came
    // from the new one. The old package has to be alive here, since the handlers are removed from
    // it.
    if (instance) instance->Unsubscribe();
    currentPackage = p;
}

void GameServiceManager::ResetForTests(GameServicesPackage* p) {
    // Destroying the instance unsubscribes it, so the package it is subscribed to must still exist
    // at this point.
    instance.reset();
    currentPackage = p;
}

GameServiceManager::~GameServiceManager() {
    Unsubscribe();
}

void GameServiceManager::Init() {
    if (engine::Trace::enabled())
        engine::Trace::Line("GameServiceManager.Init").Field("isInitialize", isInitialize);
    if (!package()) {
        engine::Log::Warning("[GameServiceManager]Init(). No game services on this platform");
        return;
    }
    // A retry after a failure subscribes afresh; a second Init while one is pending does not double up.
    Unsubscribe();
    package()->UserLoginSucceeded.Add(this, &GameServiceManager::OnUserLoginSucceededCallback);
    package()->UserLoginFailed.Add(this, &GameServiceManager::OnUserLoginFailedCallback);
    // Set before InitAndSignIn, so that a notification raised inside that call already finds the
    // subscription and can remove it.
    subscribedTo = package();
    package()->InitAndSignIn();
}

void GameServiceManager::Unsubscribe() {
    // Null means that nothing is subscribed, as after a finished sign-in, so the destructor can
    // call this at any time. Removal goes through subscribedTo because package() may have changed
    // since Init.
    if (!subscribedTo) return;
    subscribedTo->UserLoginSucceeded.Remove(this, &GameServiceManager::OnUserLoginSucceededCallback);
    subscribedTo->UserLoginFailed.Remove(this, &GameServiceManager::OnUserLoginFailedCallback);
    subscribedTo = nullptr;
}

void GameServiceManager::OnUserLoginSucceededCallback() {
    Unsubscribe();
    isInitialize = true;
}

void GameServiceManager::OnUserLoginFailedCallback() {
    Unsubscribe();
    isInitialize = false;
}

bool GameServiceManager::ShowLeaderboard() {
    // The null test comes first and guards the call after it; without a package the result is
    // false and is still traced.
    bool shown = package() && package()->IsInitialized();
    if (shown) package()->ShowLeaderboardUI();
    if (engine::Trace::enabled())
        engine::Trace::Line("GameServiceManager.ShowLeaderboard").Field("result", shown);
    return shown;
}

bool GameServiceManager::ShowLeaderboard(const std::string& leadeboardName) {
    bool shown = package() && package()->IsInitialized();
    if (shown) package()->ShowLeaderboardUI(leadeboardName);
    if (engine::Trace::enabled())
        engine::Trace::Line("GameServiceManager.ShowLeaderboard")
            .Field("leaderboard", leadeboardName)
            .Field("result", shown);
    return shown;
}

bool GameServiceManager::ShowLeaderboard(const std::string& leadeboardName, LeaderboardTimeScope timeScope) {
    bool shown = package() && package()->IsInitialized();
    if (shown) package()->ShowLeaderboardUI(leadeboardName, timeScope);
    if (engine::Trace::enabled())
        engine::Trace::Line("GameServiceManager.ShowLeaderboard")
            .Field("leaderboard", leadeboardName)
            .Field("timeScope", ScopeName(timeScope))
            .Field("result", shown);
    return shown;
}

bool GameServiceManager::ReportScoreToLeaderboard(std::int64_t score, const std::string& leaderboardName) {
    bool handedOver = package() && package()->IsInitialized();
    if (handedOver) package()->ReportScore(score, leaderboardName);
    if (engine::Trace::enabled())
        engine::Trace::Line("GameServiceManager.ReportScoreToLeaderboard")
            .Field("score", score)
            .Field("leaderboard", leaderboardName)
            .Field("result", handedOver);
    return handedOver;
}

bool GameServiceManager::ReportRoundToLeaderboard(const RoundRecord& round) {
    // A round turned away here leaves no trace line, unlike a refused score.
    if (!package() || !package()->TakesRounds()) return false;
    package()->ReportRound(round);
    if (engine::Trace::enabled())
        engine::Trace::Line("GameServiceManager.ReportRound")
            .Field("score", round.score)
            .Field("frames", round.frames);
    return true;
}
