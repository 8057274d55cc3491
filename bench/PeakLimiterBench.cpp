// The mix's last stage on the audio thread: time to limit a device buffer of 1024 stereo frames at
// 48 kHz (21 ms of sound), of music well under the ceiling (the usual case) and of a pile-up over it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace {
std::vector<float> Buffer(float peak) {
    std::vector<float> b(2 * 1024);
    for (std::size_t i = 0; i < 1024; ++i) {
        const float t = static_cast<float>(i) / 48000;
        b[2 * i] =
            peak * std::sin(6.2831853f * 440 * t) * 0.7f + peak * 0.3f * std::sin(6.2831853f * 3100 * t);
        b[2 * i + 1] = b[2 * i] * 0.9f;
    }
    return b;
}

void Limit(benchmark::State& state, float peak) {
    engine::PeakLimiter limiter(2, 48000, -1.5f);
    const std::vector<float> source = Buffer(peak);
    std::vector<float> work = source;
    for (auto _ : state) {
        work = source;
        limiter.Process(work.data(), 1024, 1);
        benchmark::DoNotOptimize(work.data());
    }
    // Frames a second: 48,000 of them are one second of sound (so 100x faster than real time is 4.8M/s).
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
void BM_LimitQuietMusic(benchmark::State& state) {
    Limit(state, 0.3f);
}
void BM_LimitAPileUp(benchmark::State& state) {
    Limit(state, 2.0f);
}
}  // namespace

BENCHMARK(BM_LimitQuietMusic);
BENCHMARK(BM_LimitAPileUp);
BENCHMARK_MAIN();
