#pragma once
#include <cstddef>

// The most a round sent to the online leaderboard may be: the game keeps no round beyond them, and the
// server refuses one that goes past them before playing a frame of it.
struct RoundLimits {
    // An hour of frames at the game's 60 a second, pauses included: far beyond any round played, and a
    // bound on what one round can cost the server to play again (about a second).
    static constexpr int MaxFrames = 60 * 60 * 60;
    // The input of a round: a tap is a press and a release, so a player tapping four times a second
    // through ten minutes writes about 130 KiB.
    static constexpr std::size_t MaxLogBytes = 192 * 1024;
    // A tap is two input changes (a press and a release): no hand keeps up six taps a second through a
    // whole round, so a log denser than that was not played.
    static constexpr int MaxActionsPerSecond = 12;
    static constexpr int ActionsAllowedAtAnyLength = 64;
    // The whole request that carries a round: the log and its few other fields.
    static constexpr std::size_t MaxRequestBytes = MaxLogBytes + 16 * 1024;
    // The game's fixed logic step: a round is played again at exactly this one.
    static constexpr double Step = 1.0 / 60.0;
};
