// iceberry-bot-rounds SEED FRAMES FOLDER [WxH [COINS]]: plays the bot's session for SEED (FRAMES logic
// frames, headless, at the game's own step) and writes each of its rounds, as the game sends it to the online
// leaderboard, to FOLDER/round-SEED-N.json ({"round": {...}}); then prints one line per round (its file,
// frames and score). With COINS the bot begins rich and buys skills: rounds of minutes. For the score
// server's benchmarks and for trying the server by hand.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/BotRounds.h"
#include "engine/core/Log.h"
#include "scores/RoundRecordJson.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: iceberry-bot-rounds SEED FRAMES FOLDER [WxH [COINS]]\n");
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const long long frames = std::atoll(argv[2]);
    const std::string folder = argv[3];
    int width = 540, height = 960;
    if (argc > 4 && std::sscanf(argv[4], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "iceberry-bot-rounds: the window is WxH, got '%s'\n", argv[4]);
        return 2;
    }
    const int coins = argc > 5 ? std::atoi(argv[5]) : 0;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    int n = 0;
    for (const RoundRecord& round : PlayBotRounds(seed, frames, folder, width, height, coins)) {
        RoundRecord numbered = round;
        numbered.round = ++n;
        const std::string path =
            folder + "/round-" + std::to_string(seed) + "-" + std::to_string(n) + ".json";
        std::ofstream out(path, std::ios::binary);
        out << nlohmann::json{{"round", RoundRecordJson::Write(numbered)}}.dump();
        if (!out) {
            std::fprintf(stderr, "iceberry-bot-rounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %d %lld\n", path.c_str(), round.frames, static_cast<long long>(round.score));
    }
    return 0;
}
