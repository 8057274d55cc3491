#include "app/BotRounds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/FrameWatch.h"
#include "app/GameProgram.h"
#include "control/RoundRecorder.h"
#include "data/SaveDatas.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Scene.h"
#include "scores/RoundLimits.h"

namespace {

// Sees every frame of the run and takes each round the recorder finishes.
class RoundCollector : public FrameWatch {
  public:
    std::vector<RoundRecord> rounds;
    void EndFrame() override {
        FrameWatch::EndFrame();
        engine::Scene* scene = engine::SceneManager::activeScene();
        const RoundRecorder* recorder = scene ? scene->FindObjectOfType<RoundRecorder>() : nullptr;
        if (recorder && recorder->roundsRecorded() > static_cast<int>(rounds.size()))
            rounds.push_back(recorder->lastRound());
    }
};

}  // namespace

std::vector<RoundRecord> PlayBotRounds(std::uint32_t seed, long long frames, const std::string& scratch,
                                       int width, int height, int coins) {
    std::string pattern = scratch + "/bot-rounds-XXXXXX";
    std::filesystem::create_directories(scratch);
    if (!::mkdtemp(pattern.data())) return {};
    if (coins > 0) {
        SaveDatas save;
        save.gameItemCount = coins;
        save.isTutorialOn = false;
        std::ofstream(pattern + "/savedata.json") << save.ToJson();
    }
    engine::AppOptions options;
    options.headless = true;
    options.fixedDt = RoundLimits::Step;
    options.autoplay = true;
    options.seed = seed;
    options.frames = frames;
    options.windowWidth = width;
    options.windowHeight = height;
    options.dataDir = pattern;
    options.ads = "none";
    BeginAnotherGameProgramRun();
    RoundCollector collector;
    RunGameProgram(options, &collector);
    EndAnotherGameProgramRun();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return collector.rounds;
}
