// A frame of a round of the game drawn by SDL's software renderer into memory (what a machine without a
// GPU pays per frame at 540 × 960): logic step, draw-list collection and drawing of the playfield and the
// in-round display, with one more line of text. Time per frame and heap allocations per frame once warm
// (sprites and text rasterised).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextRun.h"
#include "engine/sdl/SdlOffscreen.h"
#include "support/AllocationCounter.h"
#include "support/MainSceneRound.h"

namespace {
using namespace engine;

void BM_RoundFrameSoftware(benchmark::State& state) {
    Time::Reset();
    Input::Reset();
    SdlOffscreen pixels;
    if (!pixels.Open(540, 960)) {
        state.SkipWithError("no software renderer");
        return;
    }
    bench::MainSceneRound round(false);
    Scene& scene = round.scene;
    std::string words = "Score 1234";
    TextRun run;
    run.text = &words;
    run.fontSize = 96;
    run.outlineWidth = 6;
    DrawList list;
    auto frame = [&] {
        round.Step();
        auto& world = scene.System<RenderWorld>();
        world.Collect(list);
        run.pixelsToWorld = world.camera()->worldPerReferencePixel();
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.text = &run;
        c.position = {0, 10, 0};
        c.size = {16, 3};
        c.layer = 1;
        list.Add(c);
        pixels.renderer().Draw(list, world.camera());
    };
    for (int i = 0; i < 60; ++i) frame();
    const std::uint64_t before = bench::HeapAllocations();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(list.size());
}
}  // namespace

BENCHMARK(BM_RoundFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
