#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/LeaderboardServices.h"
#include "platform/LocalLeaderboardStore.h"
#include "platform/PendingReports.h"

// The desktop's game services: the player signs in as the local profile (the system user) and the
// leaderboards live in leaderboards.db in the data folder (in memory for the run when there is no data
// folder). The leaderboard screen is the game's own overlay, opened through `showScreen`.
//
// A report is the player's best score: one the database refuses (another program holds its lock, the
// file is read-only, the disk is full) is kept and tried again, never dropped. No attempt waits for a
// lock, so a frame never stalls on the database. While any is refused they are also kept in a small
// file beside the database (PendingReports), so what is still refused when the game ends, or when it
// is killed, is stored at the next sign-in.
class LocalGameServices : public LeaderboardServices {
  public:
    static constexpr const char* DatabaseFileName = "leaderboards.db";
    static constexpr int ScreenRows = 10;
    // Seconds between tries of a refused report: the first wait, doubling up to the longest.
    static constexpr std::int64_t FirstRetrySeconds = 2;
    static constexpr std::int64_t LongestRetrySeconds = 60;

    LocalGameServices();
    // A last try for what is still kept; what fails stays in the file for the next start (logged as
    // lost only when the file cannot be written either).
    ~LocalGameServices() override;

    // Seconds since 1970-01-01 UTC; the game's calendar clock (engine::WallClock) unless a test sets another.
    std::function<std::int64_t()> clock;

    // The profile's name as stored with its reports (empty when the system names no user) and as shown.
    const std::string& playerName() const { return player; }
    std::string displayName() const override;
    static std::string DisplayName(const std::string& storedName);
    std::string databasePath() const;
    // The file of the reports not stored yet; empty without a data folder.
    std::string pendingFilePath() const;

    void InitAndSignIn() override;
    bool IsInitialized() const override { return store.isOpen(); }
    void ShowLeaderboardUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardName) override;
    void ShowLeaderboardUI(const std::string& leaderboardName, LeaderboardTimeScope timeScope) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardName) override;

    // Tries the kept reports again once their time has come (called every frame; nothing to do costs
    // one comparison).
    void RetryPending();
    std::size_t pendingReports() const { return pending.size(); }
    void Tick() override { RetryPending(); }
    int waiting() const override { return static_cast<int>(pending.size()); }
    // The top of the scope, at once.
    void RequestPage(const std::string& leaderboardName, LeaderboardTimeScope timeScope, LeaderboardView view,
                     int rows, std::function<void(LeaderboardPage)> done) override;

    // What the leaderboard screen lists: the best reports of the scope, highest first.
    std::vector<LocalLeaderboardStore::Entry> Top(const std::string& leaderboardName,
                                                  LeaderboardTimeScope timeScope, int limit = ScreenRows);

  private:
    struct Report {
        PendingReports::Report what;
        int tries = 0;
    };

    std::string IdOrWarn(const std::string& leaderboardName, const char* operation) const;
    void StorePending();
    void LoadKeptReports();
    void KeepPending();

    std::string player;
    LocalLeaderboardStore store;
    std::vector<Report> pending;
    std::int64_t retryAt = 0;
    std::int64_t retryWait = FirstRetrySeconds;
    bool keptChanged = false;  // the file does not hold what `pending` holds
    bool keptOnDisk = false;   // the file exists with reports in it
};
