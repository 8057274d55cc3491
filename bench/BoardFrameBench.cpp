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

// With `catching` false the penguin is untouchable and only the fall step, the schedules and the dodge
// and remover contacts run. With `catching` true it takes what falls on it under an endless shield, and
// the board is answered as the round controller answers it (a floating score for every coin, the fish
// effect for every fish), so contact frames with their effects and texts are measured too.
void RunBoardFrames(benchmark::State& state, bool catching) {
    engine::Time::Reset();
    engine::Random::Seed(7);
    engine::Scene scene;
    RoundObjects round = BuildRound(scene, nullptr, nullptr);
    Board* board = round.board;
    if (catching) {
        board->HitCoinEvt.Add(board, [board](int score) { board->ShowAddScore(score); });
        board->HitFishEvt.Add(board, [board] { board->ChangeAllItemToGoldCoin(); });
    } else {
        // The penguin never dies here, so the round runs on with its field full.
        round.penguin->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    }
    const float tw = Tile::PixelSize.x;
    auto play = [&] {
        board->PlayGame({{0, 0, 0}, {2 * tw, 16, 0}}, {-2 * tw, 17, 0}, {2 * tw, -16, 0}, {0, -10.5f, 0});
        board->SetDifficulty(10);
        if (catching) board->UseSkill(SkillType::Shield, 1e9f);
    };
    play();
    int frames = 0;
    auto step = [&] {
        scene.Step(Dt);
        // A fall ends the schedules; start again so every frame measures a live round.
        if (board->isFallingPenguin || board->isGameOver) {
            board->DestroyGame();
            play();
        }
        ++frames;
    };
    // Warm-up: the field fills, pools and lists grow. Catching needs longer: the pools of effects and
    // texts and the routine frames grow until the most that are ever on at once has been reached.
    const int warmUp = catching ? 40000 : 1200;
    for (int i = 0; i < warmUp; ++i) step();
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

void BM_BoardFrameGradeTen(benchmark::State& state) {
    RunBoardFrames(state, false);
}
void BM_BoardFrameGradeTenCatching(benchmark::State& state) {
    RunBoardFrames(state, true);
}
}  // namespace

BENCHMARK(BM_BoardFrameGradeTen)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_BoardFrameGradeTenCatching)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK_MAIN();
