#pragma once
#include <functional>

// A wait for a number of seconds of game time that only count while the condition holds, so a paused
// round freezes every timer at once: `co_await WaitForSecondsAndCondition(0.2f, [this] { return !isPause;
// });` The routine scheduler asks KeepWaiting once per frame, from the frame after the routine suspended.
class WaitForSecondsAndCondition {
  public:
    explicit WaitForSecondsAndCondition(float seconds, std::function<bool()> predicate = {});

    // Counts this frame's time down (only while the condition holds) and answers whether to wait on.
    // The condition is asked on every check, also on the one that ends the wait.
    bool KeepWaiting();

    // Seconds still to wait; never below 0. Time beyond the end of the wait is dropped.
    float seconds;
    // Time passes only while this answers true; without one, time always passes.
    std::function<bool()> predicate;
};
