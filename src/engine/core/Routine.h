#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/FramePool.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineWaits.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
class RoutinePromise;

// Timed work across frames, written as one C++20 coroutine: `Routine Blink() { ... co_await ...; }`.
// A Routine does nothing until it is given to Behaviour::StartRoutine, which runs its first step at once.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// What a suspended routine waits for; the scheduler looks at it once per frame.
enum class RoutineWaitKind : std::uint8_t { None, Frame, Seconds, Poll, Routine };

class RoutinePromise {
public:
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { FramePool::Release(block, size); }

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
        RoutinePromise* promise;
        RoutineWaitKind kind;
        float seconds = 0;
        bool (*poll)(void*) = nullptr;
        void* context = nullptr;
        std::uint64_t waitId = 0;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Routine::Handle) noexcept { promise->Suspend(*this); }
        void await_resume() const noexcept {}
    };

    Awaiter await_transform(NextFrame) { return {this, RoutineWaitKind::Frame}; }
    Awaiter await_transform(Seconds s) { return {this, RoutineWaitKind::Seconds, s.seconds}; }
    Awaiter await_transform(RoutineHandle other);

    template <class F>
    auto await_transform(WaitUntil<F> w) {
        struct PredicateAwaiter {
            RoutinePromise* promise;
            F predicate;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Routine::Handle) noexcept {
                Awaiter a{promise, RoutineWaitKind::Poll};
                a.poll = [](void* ctx) { return static_cast<bool>(static_cast<PredicateAwaiter*>(ctx)->predicate()); };
                a.context = this;
                promise->Suspend(a);
            }
            void await_resume() const noexcept {}
        };
        return PredicateAwaiter{this, std::move(w.predicate)};
    }

    // A wait object given as a temporary lives in the routine's frame while it waits.
    template <WaitObject T>
        requires(!std::is_lvalue_reference_v<T>)
    auto await_transform(T&& waitObject) {
        struct OwningAwaiter {
            RoutinePromise* promise;
            T object;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Routine::Handle) noexcept {
                Awaiter a{promise, RoutineWaitKind::Poll};
                a.poll = [](void* ctx) { return !static_cast<OwningAwaiter*>(ctx)->object.KeepWaiting(); };
                a.context = this;
                promise->Suspend(a);
            }
            void await_resume() const noexcept {}
        };
        return OwningAwaiter{this, std::move(waitObject)};
    }
    template <WaitObject T>
    Awaiter await_transform(T& waitObject) {
        Awaiter a{this, RoutineWaitKind::Poll};
        a.poll = [](void* ctx) { return !static_cast<T*>(ctx)->KeepWaiting(); };
        a.context = &waitObject;
        return a;
    }

private:
    friend class RoutineScheduler;
    void Suspend(const Awaiter& a);

    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    std::uint64_t id = 0;
    std::int64_t suspendFrame = -1;
    RoutineWaitKind kind = RoutineWaitKind::None;
    float secondsLeft = 0;
    bool (*poll)(void*) = nullptr;
    void* pollContext = nullptr;
    std::uint64_t waitId = 0;
};

}  // namespace engine
