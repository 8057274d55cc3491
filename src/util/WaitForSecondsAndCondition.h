#pragma once
#include <functional>
#include <type_traits>

// A wait for a number of seconds of game time that only count while the condition holds, so a paused
// round freezes every timer at once: `co_await WaitForSecondsAndCondition(0.2f, [this] { return !isPause;
// });` The routine scheduler asks KeepWaiting once per frame, from the frame after the routine suspended.
class WaitForSecondsAndCondition {
  public:
    explicit WaitForSecondsAndCondition(float seconds, std::function<bool()> predicate = {});

    // The usual form, with the condition written in place: `[this] { return !isPause; }`. g++ 12 destroys
    // the temporaries of a co_await expression twice, which is harmless only for state that needs no
    // destruction; so a condition written in place may capture pointers only. A wait that must hold
    // more is made as a named object first and then awaited (`WaitForSecondsAndCondition w(...); co_await
    // w;`).
    template <class F>
    requires(std::is_invocable_r_v<bool, F&> && !std::is_same_v<std::decay_t<F>, std::function<bool()>>)
        WaitForSecondsAndCondition(float seconds, F condition)
        : seconds(seconds), predicate(condition) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "a wait's condition written in place may capture pointers only (see above)");
    }

    // Counts this frame's time down (only while the condition holds) and answers whether to wait on.
    // The condition is asked on every check, also on the one that ends the wait.
    bool KeepWaiting();

    // Seconds still to wait; never below 0. Time beyond the end of the wait is dropped.
    float seconds;
    // Time passes only while this answers true; without one, time always passes.
    std::function<bool()> predicate;
};
