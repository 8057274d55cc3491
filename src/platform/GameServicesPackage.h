#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "scores/RoundRecord.h"

// The time span a leaderboard screen lists, passed from the game to the package unchanged.
enum class LeaderboardTimeScope { Today = 0, Week = 1, AllTime = 2 };

// The game-services package (sign-in and leaderboards): a vendor's SDK on a phone, the local profile
// with its SQLite leaderboards on the desktop, a scripted stand-in in tests.
class GameServicesPackage {
  public:
    virtual ~GameServicesPackage() = default;

    // Starts the package and signs the user in; the outcome arrives as one of the two notifications,
    // on the main thread.
    virtual void InitAndSignIn() = 0;
    engine::Event<> UserLoginSucceeded;
    engine::Event<> UserLoginFailed;

    virtual bool IsInitialized() const = 0;

    // Leaderboards are named as the game configures them ("score"); the package maps the name to its
    // own leaderboard identifier.
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardName) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardName, LeaderboardTimeScope timeScope) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardName) = 0;

    // Every finished round, for a leaderboard that plays rounds again to check their scores (the online
    // one); whether signed in or not, since such a package keeps rounds until they are sent. Packages
    // that list reported scores only take none.
    virtual bool TakesRounds() const { return false; }
    virtual void ReportRound(const RoundRecord& /*round*/) {}
};
