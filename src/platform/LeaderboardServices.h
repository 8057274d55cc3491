#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameServicesPackage.h"

// The view of a leaderboard the screen lists: its first places, or the places around the player.
enum class LeaderboardView { Top, AroundMe };

// One page of a leaderboard as the screen shows it. Loading: asked, not come yet; Unavailable: it could
// not be had (no network, the server away); `note` then says why, in the player's words.
struct LeaderboardPage {
    struct Row {
        std::int64_t rank = 0;  // from 1
        std::string player;     // as shown
        std::int64_t score = 0;
        bool isYou = false;
    };
    enum class State { Ready, Loading, Unavailable };
    State state = State::Ready;
    std::vector<Row> rows;
    std::string note;
};

// Game services whose leaderboards the game's own screen lists (the desktop's, the browser's): the local
// one in the data folder, or the online one of the score server. The screen asks for pages; an answer
// may come at once or frames later, always on the main thread. Tick runs every frame (what waits to be
// stored or sent goes on).
class LeaderboardServices : public GameServicesPackage {
  public:
    // Opens the in-game leaderboard screen on a leaderboard name and tab (set by the screen).
    std::function<void(const std::string& leaderboardName, LeaderboardTimeScope timeScope)> showScreen;

    // The signed-in player's name as shown.
    virtual std::string displayName() const = 0;
    // Whether the places around the player can be listed (a board of many players).
    virtual bool HasAroundMe() const { return false; }
    // `done` gets the page, once (may be now).
    virtual void RequestPage(const std::string& leaderboardName, LeaderboardTimeScope timeScope,
                             LeaderboardView view, int rows, std::function<void(LeaderboardPage)> done) = 0;
    // Rounds or reports kept that have not reached the leaderboard yet.
    virtual int waiting() const { return 0; }
    virtual void Tick() {}
};
