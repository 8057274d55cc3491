#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FileWorker.h"
#include "engine/app/HttpClient.h"
#include "platform/LeaderboardServices.h"
#include "platform/OnlinePlayer.h"
#include "platform/RoundOutbox.h"
#include "scores/RoundRecord.h"

// The online leaderboard of a score server (--scores URL): the player registers once, anonymously, and
// keeps the id and secret in the data folder; every finished round is kept in the outbox and sent, in the
// order played, one at a time, through the engine's HTTP client (a frame never waits for the network or
// the disk); the server plays it again and takes it or refuses it. Offline, rounds wait in the outbox and
// go when the server answers again (tried again after 2 s, then 4, 8 ... up to a minute, or when the
// server says). A round the server has already (its answer lost on the way) comes back as a duplicate and
// counts as sent; one refused for good is set aside. A server that forgot the player (or knows another
// secret) gets a new registration, and the rounds go on under it.
//
// Sign-in is registration: signed in once the player has an id for this server. The secret is never
// written to the log; its file can be read by the player's own account only.
class OnlineGameServices : public LeaderboardServices {
  public:
    static constexpr int FirstRetrySeconds = 2;
    static constexpr int LongestRetrySeconds = 60;

    // `server`: "http(s)://host[:port][/path]", without a trailing slash.
    explicit OnlineGameServices(std::string server);
    // What is handed to the file worker is written before it goes.
    ~OnlineGameServices() override;

    // Seconds on a steady clock, for the waits between attempts (a test's own clock may stand in).
    std::function<double()> clock;

    void InitAndSignIn() override;
    bool IsInitialized() const override { return player.registered(); }
    void ShowLeaderboardUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardName) override;
    void ShowLeaderboardUI(const std::string& leaderboardName, LeaderboardTimeScope timeScope) override;
    // The online boards are made of rounds, not of reported best scores.
    void ReportScore(std::int64_t, const std::string&) override {}
    bool TakesRounds() const override { return true; }
    void ReportRound(const RoundRecord& round) override;

    std::string displayName() const override;
    bool HasAroundMe() const override { return true; }
    void RequestPage(const std::string& leaderboardName, LeaderboardTimeScope timeScope, LeaderboardView view,
                     int rows, std::function<void(LeaderboardPage)> done) override;
    int waiting() const override { return outbox.size() + static_cast<int>(early.size()); }
    void Tick() override;

    const std::string& server() const { return address; }
    const OnlinePlayer& identity() const { return player; }
    // Rounds the server took (or had already) and refused for good, since the start.
    int roundsKept() const { return kept; }
    int roundsRefused() const { return refused; }
    // Waits until every file handed to the worker is written, and takes in what it did (tests).
    void FlushFiles();

  private:
    void Load();
    void Register();
    void OnRegistered();
    void SendNext();
    void OnSent();
    void Number(RoundRecord round);
    void SavePlayer();
    void WaitBeforeNext(int serverSays);
    std::string PlayerPath() const;

    std::string address;
    std::string dataDir;
    engine::FileWorker files;
    RoundOutbox outbox;
    OnlinePlayer player;
    bool loaded = false;
    std::vector<RoundRecord> early;  // rounds finished before the kept ones were read
    std::shared_ptr<engine::HttpRequest> registering, sending;
    bool signInAsked = false;
    struct PageRequest {
        std::shared_ptr<engine::HttpRequest> request;
        std::function<void(LeaderboardPage)> done;
    };
    std::vector<PageRequest> pages;
    double nextAttempt = 0;
    int retryWait = FirstRetrySeconds;
    bool toldOffline = false;
    int kept = 0, refused = 0;
};
