// Whole frames of the game as the bot plays it, the way the soak runs it (bench/soak.sh): the assembled game
// in this process (the executable's own run, app/GameProgram), headless with a fixed step, the bot at the
// controls. After a warm-up of ten simulated minutes — every screen, popup, pool and cache has had its
// first use by then — it counts the heap allocations of every frame, the bot's looking and deciding
// included. ICEBERRY_SOAK_FRAMES sets the frames of the run (one simulated hour by default),
// ICEBERRY_SOAK_SEED the seed (1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameProgram.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"
#include "support/AllocationCounter.h"

namespace {
constexpr std::int64_t WarmupFrames = 36000;  // ten minutes of 1/60 s

std::int64_t FromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end && *end == 0 && value > 0 ? value : fallback;
}

// Counts the allocations between one frame's start and the next's.
class AllocationWatch : public FrameWatch {
  public:
    bool BeginFrame(double dt) override {
        const std::uint64_t now = bench::HeapAllocations();
        if (frame > WarmupFrames) {
            const std::uint64_t made = now - last;
            total += made;
            most = std::max(most, made);
            allocating += made > 0 ? 1 : 0;
            ++counted;
        }
        last = now;
        ++frame;
        return FrameWatch::BeginFrame(dt);
    }
    std::int64_t frame = 0, counted = 0, allocating = 0;
    std::uint64_t last = 0, total = 0, most = 0;
};

void BM_AutoPlayedFrames(benchmark::State& state) {
    const std::int64_t frames = std::max(FromEnvironment("ICEBERRY_SOAK_FRAMES", 216000), WarmupFrames + 60);
    const std::int64_t seed = FromEnvironment("ICEBERRY_SOAK_SEED", 1);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    for (auto _ : state) {
        std::string folder = (std::filesystem::temp_directory_path() / "iceberry-soak-XXXXXX").string();
        if (!::mkdtemp(folder.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        engine::AppOptions options;
        options.headless = true;
        options.fixedDt = 0.0166667;
        options.autoplay = true;
        options.seed = static_cast<std::uint32_t>(seed);
        options.lang = "en";
        options.frames = frames;
        options.dataDir = folder + "/data";
        BeginAnotherGameProgramRun();
        AllocationWatch watch;
        const int code = RunGameProgram(options, &watch);
        EndAnotherGameProgramRun();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        if (code != 0) {
            state.SkipWithError("the game's run failed");
            return;
        }
        const double counted = static_cast<double>(std::max<std::int64_t>(watch.counted, 1));
        state.counters["frames_counted"] = counted;
        state.counters["allocs_per_frame"] = static_cast<double>(watch.total) / counted;
        state.counters["frames_allocating_pct"] = 100.0 * static_cast<double>(watch.allocating) / counted;
        state.counters["most_in_a_frame"] = static_cast<double>(watch.most);
    }
}
}  // namespace

BENCHMARK(BM_AutoPlayedFrames)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
