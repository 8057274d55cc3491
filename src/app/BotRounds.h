#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scores/RoundRecord.h"

// The bot's session for a seed, played in this process as the program plays it (headless, at the game's
// own frame step, no advertisements), and every round of it as the game's round recorder kept it at its
// game over: rounds a real game played, for the score server's tests and benchmarks. The game's single
// instances are put back as a new process has them afterwards. Its data folder is a fresh one under
// `scratch` (removed again). With `coins` the player begins with that many rainbow coins and no tutorial:
// the bot buys skills all round and its rounds last minutes.
std::vector<RoundRecord> PlayBotRounds(std::uint32_t seed, long long frames, const std::string& scratch,
                                       int width = 540, int height = 960, int coins = 0);
