#pragma once
#include <cstdint>
#include <string>

// One finished round as the game hands it to the online leaderboard, all a server needs to play it again
// to the same score: the game's version, where the game's random generator stood as the round began,
// the rainbow coins the player had then, how the round was started (a tap on a start button, or a key
// pressing one: the two start at different steps of their frame), how many frames it lasted and the
// score the player saw at its end. `log` is the round's input, every tap, key and window change in the
// frame it took effect, as an input script whose clock starts with the round's first frame (the frame
// it started in): a frame's actions stand at the middle of their frame.
struct RoundRecord {
    enum class Start { Tap, Key };

    std::string version;
    std::uint64_t seed = 0;
    int coins = 0;
    Start start = Start::Tap;
    int frames = 0;
    std::int64_t score = 0;
    std::string log;
    // The player's own count of the rounds sent, 1 for the first: what makes a round sent twice the same
    // round to the server. Given by the online package as it keeps the round.
    std::int64_t round = 0;
};
