#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/GameServicesPackage.h"

// The game's entry point to the leaderboard: starts the package's sign-in, remembers whether it
// succeeded, opens the leaderboard screen and reports scores. Main thread only.
class GameServiceManager {
  public:
    static GameServiceManager& Instance();
    // The package the instance talks to (chosen at start-up); it must outlive its use.
    static void UsePackage(GameServicesPackage* package);
    // Tests: forget the instance (a fresh one on next use) and use `package`.
    static void ResetForTests(GameServicesPackage* package = nullptr);

    ~GameServiceManager();
    GameServiceManager(const GameServiceManager&) = delete;
    GameServiceManager& operator=(const GameServiceManager&) = delete;

    bool IsInitialize() const { return isInitialize; }

    // Subscribes to the two sign-in notifications and asks the package to sign in; again after a failure.
    void Init();

    bool ShowLeaderboard();
    bool ShowLeaderboard(const std::string& leadeboardName);
    bool ShowLeaderboard(const std::string& leadeboardName, LeaderboardTimeScope timeScope);
    // True when the report was handed to the package.
    bool ReportScoreToLeaderboard(std::int64_t score, const std::string& leaderboardName);
    // Hands a finished round to a package that takes rounds (true), signed in or not: it keeps the round
    // until it is sent. Other packages get nothing (false).
    bool ReportRoundToLeaderboard(const RoundRecord& round);

  private:
    GameServiceManager() = default;
    void OnUserLoginSucceededCallback();
    void OnUserLoginFailedCallback();
    void Unsubscribe();
    GameServicesPackage* package() const { return currentPackage; }

    bool isInitialize = false;
    GameServicesPackage* subscribedTo = nullptr;

    static inline std::unique_ptr<GameServiceManager> instance;
    static inline GameServicesPackage* currentPackage = nullptr;
};
