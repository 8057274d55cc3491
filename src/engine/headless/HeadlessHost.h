#pragma once
#include <csignal>

#include "engine/app/Host.h"
#include "engine/headless/RecordingRenderer.h"

namespace engine {

// The host of --headless runs and tests: no window and no events; its clock moves only when the loop
// sleeps, so frames follow each other at once. The renderer defaults to the recording one; a run that
// wants pixels hands in the software renderer instead.
class HeadlessHost : public Host {
  public:
    HeadlessHost() = default;
    explicit HeadlessHost(Renderer& pixels) : target(&pixels) {}

    bool PumpEvents() override { return !quitRequested && !interrupted; }
    Renderer& renderer() override { return target ? *target : recorder; }
    double Now() override { return clock; }
    void Sleep(double seconds) override { clock += seconds > 0 ? seconds : 0; }
    bool realTime() const override { return false; }

    // Tests: the next PumpEvents reports the window closed.
    void RequestQuit() { quitRequested = true; }
    // From a signal handler (Ctrl+C): the run ends after the current frame, with its screenshot and a
    // complete trace.
    static void Interrupt() { interrupted = 1; }
    RecordingRenderer& recording() { return recorder; }

  private:
    RecordingRenderer recorder;
    Renderer* target = nullptr;
    double clock = 0;
    bool quitRequested = false;
    static inline volatile std::sig_atomic_t interrupted = 0;
};

}  // namespace engine
