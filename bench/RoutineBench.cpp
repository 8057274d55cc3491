// Starting and finishing routines during play: time per routine and heap allocations per routine once
// the frame pool and the scheduler's lists are warm (counted by the replaced global operator new).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "support/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "util/WaitForSecondsAndCondition.h"

namespace {
constexpr int RoutinesPerRound = 10000;
constexpr float Dt = 1 / 60.0f;

struct Worker : engine::Behaviour {
    int finished = 0;
    bool isPause = false;
    engine::Routine Frames(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        ++finished;
    }
    // The wait every routine of a round uses: a frame or two of unpaused time.
    engine::Routine PauseAware(int frames) {
        co_await WaitForSecondsAndCondition(Dt * static_cast<float>(frames) - Dt / 2,
                                            [this] { return !isPause; });
        ++finished;
    }
};

template <class Start>
void RunRounds(benchmark::State& state, Start start) {
    engine::Time::Reset();
    engine::Scene scene;
    Worker* worker = scene.CreateObject("worker")->AddComponent<Worker>();
    auto round = [&] {
        for (int i = 0; i < RoutinesPerRound; ++i)
            start(*worker, 1 + (i & 1));  // half wait one frame, half two
        scene.Step(Dt);
        scene.Step(Dt);
    };
    round();  // warm-up: frames pooled, lists grown to their working size
    round();
    const int before = worker->finished;
    const std::uint64_t allocationsBefore = bench::HeapAllocations();
    for (auto _ : state) round();
    const std::uint64_t allocations = bench::HeapAllocations() - allocationsBefore;
    const double routines = static_cast<double>(state.iterations()) * RoutinesPerRound;
    if (worker->finished - before != static_cast<int>(routines))
        state.SkipWithError("routines did not finish");
    state.counters["allocs_per_routine"] = static_cast<double>(allocations) / routines;
    state.counters["routines"] = benchmark::Counter(routines, benchmark::Counter::kIsRate);
}

void BM_RoutinesWaitingFrames(benchmark::State& state) {
    RunRounds(state, [](Worker& w, int frames) { w.StartRoutine(w.Frames(frames)); });
}
void BM_RoutinesWaitingPauseAware(benchmark::State& state) {
    RunRounds(state, [](Worker& w, int frames) { w.StartRoutine(w.PauseAware(frames)); });
}
}  // namespace

BENCHMARK(BM_RoutinesWaitingFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoutinesWaitingPauseAware)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
