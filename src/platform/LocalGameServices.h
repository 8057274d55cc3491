#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameServicesPackage.h"
#include "platform/LocalLeaderboardStore.h"

// The desktop's game services: the player signs in as the local profile (the system user) and the
// leaderboards live in leaderboards.db in the data folder. The leaderboard screen is the game's own
// overlay, opened through `showScreen`.
class LocalGameServices : public GameServicesPackage {
  public:
    static constexpr const char* DatabaseFileName = "leaderboards.db";
    static constexpr int ScreenRows = 10;

    LocalGameServices();

    // Seconds since 1970-01-01 UTC; the wall clock unless a test sets another.
    std::function<std::int64_t()> clock;
    // Opens the in-game leaderboard screen on a leaderboard name and tab.
    std::function<void(const std::string& leaderboardName, LeaderboardTimeScope timeScope)> showScreen;

    // The profile's name as stored with its reports (empty when the system names no user) and as shown.
    const std::string& playerName() const { return player; }
    std::string displayName() const;
    static std::string DisplayName(const std::string& storedName);
    std::string databasePath() const;

    void InitAndSignIn() override;
    bool IsInitialized() const override { return store.isOpen(); }
    void ShowLeaderboardUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardName) override;
    void ShowLeaderboardUI(const std::string& leaderboardName, LeaderboardTimeScope timeScope) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardName) override;

    // What the leaderboard screen lists: the best reports of the scope, highest first.
    std::vector<LocalLeaderboardStore::Entry> Top(const std::string& leaderboardName,
                                                  LeaderboardTimeScope timeScope, int limit = ScreenRows);

  private:
    std::string IdOrWarn(const std::string& leaderboardName, const char* operation) const;

    std::string player;
    LocalLeaderboardStore store;
};
