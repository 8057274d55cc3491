#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "platform/GameServicesPackage.h"

// Game services driven by the test: sign-in succeeds or fails (at once, or when the test says), and
// every screen and report is recorded.
class ScriptedGameServices : public GameServicesPackage {
  public:
    struct Screen {
        std::optional<std::string> leaderboardName;
        std::optional<LeaderboardTimeScope> timeScope;
    };

    bool signInSucceeds = true;
    bool answerAtOnce = true;  // false: the test calls FinishSignIn()
    bool initialized = false;

    int signInCalls = 0;
    std::vector<Screen> screens;
    std::vector<std::pair<std::int64_t, std::string>> reports;

    void FinishSignIn();

    void InitAndSignIn() override;
    bool IsInitialized() const override { return initialized; }
    void ShowLeaderboardUI() override { screens.push_back({}); }
    void ShowLeaderboardUI(const std::string& leaderboardName) override {
        screens.push_back({leaderboardName, {}});
    }
    void ShowLeaderboardUI(const std::string& leaderboardName, LeaderboardTimeScope timeScope) override {
        screens.push_back({leaderboardName, timeScope});
    }
    void ReportScore(std::int64_t score, const std::string& leaderboardName) override {
        reports.emplace_back(score, leaderboardName);
    }
};
