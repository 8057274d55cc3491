#pragma once
#include <utility>

namespace engine {

// What a routine can wait for: co_await NextFrame{}; co_await Seconds{0.5f}; co_await WaitUntil{pred}.
// A wait begins to count in the frame after the one in which the routine suspended.
struct NextFrame {};

// Seconds of scaled game time; resumes in the first frame where the counted time reaches them.
struct Seconds {
    float seconds = 0;
};

// Resumes in the first frame in which the predicate answers true (asked once per frame).
template <class F>
struct WaitUntil {
    F predicate;
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Any object with bool KeepWaiting(), asked once per frame until it answers false.
template <class T>
concept WaitObject = requires(T& t) {
    { t.KeepWaiting() } -> std::convertible_to<bool>;
};

}  // namespace engine
