#pragma once

namespace engine {

// Ctrl+C and the system's polite end (SIGINT, SIGTERM). The first one asks the run to stop cleanly:
// the frame in progress ends, the screenshot and the trace are still written. A second one ends the
// process at once, as a player expects when the first did not seem to work (a frame that hangs). A signal
// the process was started with ignored stays ignored.
class StopSignals {
  public:
    // `askToStop` runs inside the signal handler, so it may only set a flag. Without one the handler
    // installed before (SDL's, which turns the signal into a quit event) is asked instead.
    static void Install(void (*askToStop)() = nullptr);
    // Back to the handlers there were before Install (tests).
    static void Uninstall();
    static bool stopAsked();
};

}  // namespace engine
