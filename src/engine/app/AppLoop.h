#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/render/DrawList.h"

namespace engine {

class Host;
class Scene;
class FrameInput;

// The frame loop. Game time advances in fixed logic frames of 1/60 s (or exactly --fixed-dt); the window
// renders after the logic frames that fell due. When the display falls behind, at most 4 logic frames
// run before a render and then the clock starts afresh instead of racing to catch up. Between frames
// the loop sleeps, so an idle screen does not keep a core busy; in the browser the page calls one turn
// of it for each frame it shows (engine/app/MainLoop). Headless runs go frame after frame.
class AppLoop {
  public:
    static constexpr double logicStep = 1.0 / 60.0;
    static constexpr int maxFramesPerRender = 4;

    struct Settings {
        double fixedDt = 0;        // > 0: the game time of every frame
        std::int64_t frames = -1;  // stop after this many logic frames; -1: until quit
        bool render = true;        // draw after logic frames (off for headless runs)
    };

    AppLoop(Scene& scene, Host& host, Settings settings);
    // What plays the input (a script or a bot); none: only the host's events.
    void SetInput(FrameInput* source) { script = source; }

    // Runs until the window closes, the script quits or the frame limit is reached, then calls `ended`.
    // A run in a browser window hands every turn back to the page, and this call never returns there:
    // what comes after the run belongs in `ended`.
    void Run(const std::function<void()>& ended = {});
    // One turn of a real-time run: the host's events, the logic frames that fell due, a render. The
    // seconds until the next frame is due, or a negative number once the run should end.
    double Turn();
    // One logic frame of dt game seconds; false when the run should end.
    bool Frame(double dt);
    void Render();
    // Draws the current state and saves it as PNG.
    bool Screenshot(const std::string& path);

    std::int64_t framesRun() const { return frameCount; }
    // Logic frames that did not fit before a render and were dropped when the clock was reset.
    std::int64_t resyncs() const { return resyncCount; }

  private:
    double GameDt() const { return settings.fixedDt > 0 ? settings.fixedDt : logicStep; }
    void RunBackToBack();

    Scene& scene;
    Host& host;
    Settings settings;
    FrameInput* script = nullptr;
    DrawList drawList;
    DrawList aheadList;
    std::size_t foreseenLoads = 0;  // the scene's loads when its canvases were last gathered ahead
    std::int64_t frameCount = 0;
    std::int64_t resyncCount = 0;
    // The real-time clock between turns.
    double last = 0;
    double owed = 0;
    bool running = true;
};

}  // namespace engine
