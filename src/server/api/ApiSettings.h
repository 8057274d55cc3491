#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace server {

// The score API's settings: the game version it plays rounds of, its key for the players' secrets, how
// long closed boards stay readable, the rate limits, and where the browser build's files are.
struct ApiSettings {
    std::string version;
    std::string secretKey;  // raw bytes; empty: the hashes are salted but not keyed
    std::string webRoot;    // empty: no files are served
    int keepDays = 35;      // a day's board stays readable this long after the day, a week's:
    int keepWeeks = 60;
    int rateWindow = 600;        // seconds
    int roundsPerPlayer = 60;    // rounds a player may send in a window
    int roundsPerAddress = 600;  // and an address (many players behind one)
    int playersPerAddress = 20;  // players an address may make in an hour
    int topMost = 100, aroundMost = 50;
    // The time a round's answer may take (its wait for a replay worker, the replay, the store), and
    // every other request's.
    int roundTimeLimitMs = 30000, otherTimeLimitMs = 5000;
    // The time (Unix seconds): the system's clock, or a test's.
    std::function<std::int64_t()> now;
};

}  // namespace server
