#include "engine/app/AppLoop.h"

#include "engine/app/AppFacts.h"
#include "engine/app/FrameInput.h"
#include "engine/app/Host.h"
#include "engine/app/HttpClient.h"
#include "engine/app/MainLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawForesight.h"

namespace engine {

AppLoop::AppLoop(Scene& s, Host& h, Settings st) : scene(s), host(h), settings(st) {}

bool AppLoop::Frame(double dt) {
    if (script && !script->BeginFrame(dt)) return false;
    if (HttpClient* http = HttpClient::Default()) http->Pump();  // finished requests reach their routines
    MainThreadQueue::Drain();                                    // and what other threads finished
    scene.Step(static_cast<float>(dt));
    if (script) script->EndFrame();
    ++frameCount;
    if (AppFacts::isQuitAsked()) return false;
    return settings.frames < 0 || frameCount < settings.frames;
}

void AppLoop::Render() {
    auto& world = scene.System<RenderWorld>();
    // A scene just loaded (the game behind the splash): what its screens and popups will show is made
    // ahead while the splash is up, not when each first appears.
    if (scene.loadCount() != foreseenLoads) {
        foreseenLoads = scene.loadCount();
        ui::DrawForesight::Collect(scene, aheadList);
        host.renderer().Prepare(aheadList, world.camera());
    }
    world.Collect(drawList);
    host.renderer().Render(drawList, world.camera());
}

bool AppLoop::Screenshot(const std::string& path) {
    auto& world = scene.System<RenderWorld>();
    world.Collect(drawList);
    return host.renderer().Screenshot(drawList, world.camera(), path);
}

void AppLoop::Run(const std::function<void()>& ended) {
    if (settings.frames != 0 && !host.realTime()) RunBackToBack();
    if (settings.frames == 0 || !host.realTime()) {
        if (ended) ended();
        return;
    }
    last = host.Now();
    owed = logicStep;  // the first frame runs at once
    running = true;
    MainLoop::Run(
        host, [this] { return Turn(); }, ended);
}

void AppLoop::RunBackToBack() {
    bool going = true;
    while (going && host.PumpEvents()) {
        going = Frame(GameDt());
        if (settings.render) Render();
    }
}

namespace {
// A frame may start this much early: sleeps are not exact, and a frame never waits for a tenth of a ms.
constexpr double earlyEnough = 1e-4;
}  // namespace

double AppLoop::Turn() {
    if (!running || !host.PumpEvents()) return -1;
    double now = host.Now();
    owed += now - last;
    last = now;
    int ran = 0;
    while (running && owed >= logicStep - earlyEnough && ran < maxFramesPerRender) {
        owed -= logicStep;
        running = Frame(GameDt());
        ++ran;
    }
    if (owed >= logicStep - earlyEnough) {  // behind by more than the frames allowed: start afresh
        ++resyncCount;
        owed = 0;
    }
    if (ran > 0) {
        if (settings.render) Render();
        // Drawing took time too; what it took counts toward the next frame.
        return running ? 0 : -1;
    }
    return logicStep - owed;
}

}  // namespace engine
