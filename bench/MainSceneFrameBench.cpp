// Whole frames of the game's scene "main" during a round at grade 10, the penguin under an endless
// shield so it catches what falls (scores, floating texts, effects and sounds every few frames): the
// logic step and the collection of every draw (playfield and in-round display). Time per frame and heap
// allocations per frame once the pools, lists and routine frames are warm; also with the pause popup
// open over the round.
#include <benchmark/benchmark.h>

#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "round/ItemDrops.h"
#include "screens/InGameUI.h"
#include "support/AllocationCounter.h"
#include "support/MainSceneRound.h"

namespace {

void RunMainFrames(benchmark::State& state, bool pauseOpen) {
    bench::MainSceneRound round(true);
    engine::DrawList list;
    auto frame = [&] {
        round.Step();
        list.Clear();
        round.scene.System<engine::RenderWorld>().Collect(list);
    };
    // Warm-up: as in the board's benchmark, the pools of effects and texts grow until the most that are
    // ever on at once has been reached.
    for (int i = 0; i < 40000; ++i) frame();
    if (pauseOpen) {
        round.inGame->inGameUI->pauseButton->Press();
        for (int i = 0; i < 600; ++i) frame();
    }
    const int scoreBefore = round.inGame->currentTotalScore;
    const std::uint64_t before = bench::HeapAllocations();
    size_t draws = 0;
    for (auto _ : state) {
        frame();
        draws += list.size();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / frames;
    state.counters["draws"] = static_cast<double>(draws) / frames;
    // Points scored while measured: the catching frames were among them.
    state.counters["scored"] = static_cast<double>(round.inGame->currentTotalScore - scoreBefore);
    state.counters["live_items"] = static_cast<double>(round.board->itemDrops->dropItems.size());
}

void BM_MainSceneRoundGradeTen(benchmark::State& state) {
    RunMainFrames(state, false);
}
void BM_MainSceneRoundGradeTenPausePopup(benchmark::State& state) {
    RunMainFrames(state, true);
}
}  // namespace

BENCHMARK(BM_MainSceneRoundGradeTen)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_MainSceneRoundGradeTenPausePopup)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK_MAIN();
