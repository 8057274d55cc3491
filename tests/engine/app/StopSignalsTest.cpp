#include "engine/app/StopSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t quitEvents = 0;

// Does what SDL's own handler does: note a quit for the event loop and put itself back.
void WindowLibraryHandler(int sig) {
    signal(sig, WindowLibraryHandler);
    quitEvents = quitEvents + 1;
}

}  // namespace

// In a window the first signal still reaches the window library (which turns it into a quit event),
// though that library puts its own handler back each time; a second signal ends the process anyway.
TEST(StopSignalsDeathTest, TheWindowLibraryHearsTheFirstSignalAndTheSecondEndsTheProcess) {
    EXPECT_EXIT(
        {
            signal(SIGTERM, WindowLibraryHandler);
            engine::StopSignals::Install();
            raise(SIGTERM);
            if (quitEvents != 1 || !engine::StopSignals::stopAsked()) _exit(3);
            raise(SIGINT);  // the second may be the other one
            _exit(4);
        },
        ::testing::KilledBySignal(SIGINT), "");
}
