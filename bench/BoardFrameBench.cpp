// One logic frame of a round at grade 10 with a full field: time per frame and heap allocations per
// frame once the pools and lists are warm (counted by the replaced global operator new).
#include <benchmark/benchmark.h>

#include "engine/core/Bounds.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "round/Board.h"
#include "round/ItemDrops.h"
#include "round/Penguin.h"
#include "round/Tile.h"
#include "scenes/RoundBuilder.h"
#include "support/AllocationCounter.h"

namespace {
constexpr float Dt = 1 / 60.0f;

void BM_BoardFrameGradeTen(benchmark::State& state) {
    engine::Time::Reset();
    engine::Random::Seed(7);
    engine::Scene scene;
    RoundObjects round = BuildRound(scene, nullptr, nullptr);
    // The penguin never dies here, so the round runs on with its field full.
    round.penguin->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    const float tw = Tile::PixelSize.x;
    auto play = [&] {
        round.board->PlayGame({{0, 0, 0}, {2 * tw, 16, 0}}, {-2 * tw, 17, 0}, {2 * tw, -16, 0}, {0, -10.5f, 0});
        round.board->SetDifficulty(10);
    };
    play();
    int frames = 0;
    auto step = [&] {
        scene.Step(Dt);
        // A fall ends the schedules; start again so every frame measures a live round.
        if (round.board->isFallingPenguin || round.board->isGameOver) {
            round.board->DestroyGame();
            play();
        }
        ++frames;
    };
    for (int i = 0; i < 1200; ++i) step();  // warm-up: the field fills, pools and lists grow
    const std::uint64_t before = bench::HeapAllocations();
    const int startFrames = frames;
    size_t liveItems = 0;
    for (auto _ : state) {
        step();
        liveItems += round.itemDrops->dropItems.size();
    }
    const double measured = frames - startFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::HeapAllocations() - before) / measured;
    state.counters["live_items"] = static_cast<double>(liveItems) / measured;
}
}  // namespace

BENCHMARK(BM_BoardFrameGradeTen)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK_MAIN();
