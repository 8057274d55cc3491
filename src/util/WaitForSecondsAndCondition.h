#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Time.h"

// The condition of a wait that has none: time always passes.
struct AlwaysCounting {
    bool operator()() const { return true; }
};

// A wait for a number of seconds of game time that only count while the condition holds, so a paused
// round freezes every timer at once: `co_await WaitForSecondsAndCondition(0.2f, [this] { return !isPause;
// });` The routine scheduler asks KeepWaiting once per frame, from the frame after the routine suspended.
//
// The condition's type is part of the wait's, so a wait written in place inside co_await with a condition
// that owns something (a lambda capturing a string, a std::function) is refused when it is compiled (see
// RoutinePromise::RefuseOwningTemporary); such a wait is named first: `WaitForSecondsAndCondition w(t,
// condition); co_await w;`.
template <class Condition = AlwaysCounting>
class WaitForSecondsAndCondition {
  public:
    explicit WaitForSecondsAndCondition(float seconds, Condition condition = {})
        : seconds(seconds), predicate(std::move(condition)) {}

    // Counts this frame's time down (only while the condition holds) and answers whether to wait on.
    // The condition is asked on every check, also on the one that ends the wait.
    bool KeepWaiting() {
        if (Holds()) seconds -= engine::Time::deltaTime();
        if (seconds < 0) {
            seconds = 0;
            return false;
        }
        return seconds > 0;
    }

    // Seconds still to wait; never below 0. Time beyond the end of the wait is dropped.
    float seconds;
    // Time passes only while this answers true; an empty one (a std::function or a null function pointer)
    // lets time always pass.
    Condition predicate;

  private:
    bool Holds() {
        if constexpr (std::is_constructible_v<bool, Condition&>)
            if (!static_cast<bool>(predicate)) return true;
        return static_cast<bool>(predicate());
    }
};

WaitForSecondsAndCondition(float)->WaitForSecondsAndCondition<AlwaysCounting>;
template <class F>
WaitForSecondsAndCondition(float, F) -> WaitForSecondsAndCondition<F>;
