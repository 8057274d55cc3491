#include "engine/app/MainLoop.h"

#include "engine/app/Host.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
namespace {
struct Turns {
    std::function<double()> turn;
    std::function<void()> ended;
    bool drawn = false;
};

void BrowserTurn(void* arg) {
    auto* turns = static_cast<Turns*>(arg);
    const double wait = turns->turn();
    if (!turns->drawn) {
        turns->drawn = true;
        // The page takes its loading screen away once the game shows its first frame.
        EM_ASM({
            if (Module["onFirstFrame"]) Module["onFirstFrame"]();
        });
    }
    if (wait >= 0) return;
    emscripten_cancel_main_loop();
    if (turns->ended) turns->ended();
    // The page learns that the program's run is over (a test waits for it).
    EM_ASM({
        if (Module["onRunEnded"]) Module["onRunEnded"]();
    });
}
}  // namespace

void MainLoop::Run(Host&, const std::function<double()>& turn, const std::function<void()>& ended) {
    // Kept for the page's turns: this call does not return, and its caller's frames stay as they are.
    static Turns turns;
    turns = {turn, ended};
    emscripten_set_main_loop_arg(BrowserTurn, &turns, 0, 1);
}
#else
void MainLoop::Run(Host& host, const std::function<double()>& turn, const std::function<void()>& ended) {
    for (double wait = turn(); wait >= 0; wait = turn())
        if (wait > 0) host.Sleep(wait);
    if (ended) ended();
}
#endif

}  // namespace engine
