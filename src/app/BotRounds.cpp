/*
 * Plays a whole autoplay session in this process and returns the rounds it finished. A temporary
 * data folder is made first, with a save written into it when coins are asked for, and then the
 * game runs with a watch that copies out each finished round. The copies outlive the scene and the
 * folder, which are gone by the return.
 */
#include "app/BotRounds.h"

#include <cstdlib>
#include <filesystem>

#include "app/FrameWatch.h"
#include "app/GameProgram.h"
#include "control/RoundRecorder.h"
#include "data/SaveDatas.h"
#include "data/SaveLoadJson.h"
#include "engine/app/AppOptions.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Scene.h"
#include "round/ConstVariables.h"
#include "scores/RoundLimits.h"

namespace {

// Sees every frame of the run and takes each round the recorder finishes.
class RoundCollector : public FrameWatch {
  public:
    std::vector<RoundRecord> rounds;
    void EndFrame() override {
        // The base call passes the frame's end on to the bot; without it the bot would miss it.
        FrameWatch::EndFrame();
        engine::Scene* scene = engine::SceneManager::activeScene();
        const RoundRecorder* recorder = scene ? scene->FindObjectOfType<RoundRecorder>() : nullptr;
        // One round at most is taken per frame: with two held, a count of three appends the last
        // round.
        if (recorder && recorder->roundsRecorded() > static_cast<int>(rounds.size()))
            rounds.push_back(recorder->lastRound());
    }
};

}  // namespace

std::vector<RoundRecord> PlayBotRounds(std::uint32_t seed, long long frames, const std::string& scratch,
                                       int width, int height, int coins) {
    std::string pattern = scratch + "/bot-rounds-XXXXXX";
    std::error_code ec;
    std::filesystem::create_directories(scratch, ec);
    // mkdtemp replaces the X's in place, so from here the string is the real folder's path.
    if (!::mkdtemp(pattern.data())) return {};
    if (coins > 0) {
        // The rounds start with the coins as the game's own save holds them; without it they would not.
        SaveDatas save;
        save.gameItemCount = coins;
        save.isTutorialOn = false;
        if (!ferrow::SaveLoadJson::CreateJsonFile(pattern, std::string(ConstVariables::SaveDataFileName),
                                                  save.ToJson()))
            return {};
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
    std::filesystem::remove_all(pattern, ec);
    return collector.rounds;
}
