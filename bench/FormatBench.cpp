// The screens' number texts refreshed into a kept buffer: time per text and heap allocations per text
// (counted by the replaced global operator new), which must stay 0 once the buffer has its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "support/AllocationCounter.h"

namespace {
template <class Fill>
void RunTexts(benchmark::State& state, Fill fill) {
    std::string buffer;
    fill(buffer, 0);  // warm-up: the buffer takes its working size
    const std::uint64_t before = bench::HeapAllocations();
    int i = 0;
    for (auto _ : state) {
        fill(buffer, i++);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["allocs_per_text"] =
        static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
}

void BM_CountdownText(benchmark::State& state) {
    RunTexts(state, [](std::string& out, int i) {
        int seconds = 600 - i % 601;
        engine::FormatInto(out, "{0:00}:{1:00}", seconds / 60, seconds % 60);
    });
}
void BM_GroupedScoreText(benchmark::State& state) {
    RunTexts(state, [](std::string& out, int i) { engine::FormatInto(out, "{0:#,##0}", 2147483647 - i); });
}
}  // namespace

BENCHMARK(BM_CountdownText);
BENCHMARK(BM_GroupedScoreText);
BENCHMARK_MAIN();
