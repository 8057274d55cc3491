// A frame of a busy UI: three canvases of panels, labels with outlines and buttons, the pointer moving
// over them with a tap every few frames. Time per frame (logic step and draw-list collection) and heap
// allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <string>

#include "support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;

// Creating the object with a RectTransform as its transform is what makes the cast back to that
// type valid; the result can in turn be the parent of further elements.
ui::RectTransform* Element(Scene& scene, Transform* parent, Vector2 at, Vector2 size) {
    auto* rt = scene.CreateObjectWith<ui::RectTransform>("e", parent)->transformAs<ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

void BuildScreens(Scene& scene, int& clicks) {
    scene.CreateObject("camera")->AddComponent<Camera>();
    for (int c = 0; c < 3; ++c) {
        auto* canvas = scene.CreateObjectWith<ui::RectTransform>("canvas")->AddComponent<ui::Canvas>();
        canvas->SetSortingOrder(c);
        for (int row = 0; row < 8; ++row) {
            // Both axes step by 200, so panels of 180 by 160 leave gaps of 20 and 40: canvas 0 has
            // its column at x -300, canvas 2 at 100, and rows run from y -700 to 700.
            Vector2 at{-300.0f + 200.0f * c, -700.0f + 200.0f * row};
            auto* panel = Element(scene, canvas->transform(), at, {180, 160});
            // Panel and label opt out of pointer hits, which leaves the button's image as the
            // target.
            panel->gameObject()->AddComponent<ui::Image>()->raycastTarget = false;
            auto* label = Element(scene, panel, {0, 40}, {160, 50})->gameObject()->AddComponent<ui::Text>();
            label->SetText("Score " + std::to_string(row));
            label->raycastTarget = false;
            label->gameObject()->AddComponent<ui::Outline>();
            auto* button = Element(scene, panel, {0, -30}, {140, 60});
            button->gameObject()->AddComponent<ui::Image>();
            // The callback keeps a reference to the caller's counter, which must be alive whenever
            // a button can be pressed.
            button->gameObject()->AddComponent<ui::Button>()->onClick.Add([&clicks] { ++clicks; });
        }
    }
}

void BM_UiFrame(benchmark::State& state) {
    // Google Benchmark may call this function several times while settling the iteration count, so
    // shared time and input start afresh on each call.
    Time::Reset();
    Input::Reset();
    Screen::SetSize(540, 960);
    Scene scene;
    int clicks = 0;
    BuildScreens(scene, clicks);
    DrawList list;
    int frame = 0;
    auto step = [&] {
        InputEvent e;
        // The remainders keep the pointer on the screen, x in 100..439 and y in 100..859; at frame
        // 50, 350 % 340 gives x 110.
        e.x = static_cast<float>(100 + (frame * 7) % 340);
        e.y = static_cast<float>(100 + (frame * 13) % 760);
        // A tap takes six frames: press on 0, release on 3, moves otherwise. The first goes down
        // at (100, 100) and up at (121, 139).
        e.type = frame % 6 == 0   ? InputEvent::Type::PointerDown
                 : frame % 6 == 3 ? InputEvent::Type::PointerUp
                                  : InputEvent::Type::PointerMove;
        Input::Queue(e);
        scene.Step(1 / 60.0f);
        scene.System<RenderWorld>().Collect(list);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) step();  // warm-up: lists grown to their working size
    const std::uint64_t before = bench::HeapAllocations();
    for (auto _ : state) step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(list.size());
}
}  // namespace

BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
