// The score server's replay of one round: the game's scene "main" built afresh, headless, the round
// started and its input played frame by frame to its game over. The round is a real one of over three
// minutes: the bot's first of seed 22 with rainbow coins to spare, so it buys skills all round and
// reaches the top grade (a busy field, the dearest frames). The time is per round, per frame, and per
// three minutes of round (10,800 frames) at the per-frame cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "app/BotRounds.h"
#include "engine/core/Log.h"
#include "server/replay/RoundReplay.h"

namespace {

const RoundRecord& LongRound() {
    static const RoundRecord longest = [] {
        RoundRecord best;
        auto quiet = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        for (RoundRecord& r : PlayBotRounds(22, 20000, "/tmp", 540, 960, 100000))
            if (r.frames > best.frames) best = std::move(r);
        engine::Log::SetSink(quiet);
        return best;
    }();
    return longest;
}

void BM_ReplayThreeMinuteRound(benchmark::State& state) {
    const RoundRecord& round = LongRound();
    auto quiet = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::int64_t score = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ReplayOutcome out = RoundReplay::Play(round, round.coins);
        if (out.verdict != ReplayOutcome::Verdict::Played || out.score != round.score)
            state.SkipWithError("the round did not play again to its score");
        score = out.score;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Log::SetSink(quiet);
    const double perFrame = seconds / static_cast<double>(state.iterations()) / round.frames;
    state.counters["frames"] = round.frames;
    state.counters["score"] = static_cast<double>(score);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["ms_per_3min"] = perFrame * 10800 * 1e3;
    state.counters["rounds_of_3min_per_s"] = 1 / (perFrame * 10800);
}

}  // namespace

BENCHMARK(BM_ReplayThreeMinuteRound)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
