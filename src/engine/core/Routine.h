#pragma once
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>
#include "engine/core/Coroutine.h"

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
    using Handle = coro::coroutine_handle<RoutinePromise>;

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
    // g++ 12 destroys the temporaries of a co_await expression twice (a lambda, or a braced object, that
    // holds a string, a shared_ptr or a std::function is freed twice). Every wait given to co_await as a
    // temporary comes through here: one that needs no destruction (pointers, numbers, a lambda capturing
    // `this`) is safe to keep in the frame, and anything else does not compile.
    template <class T>
    static constexpr void RefuseOwningTemporary() {
        static_assert(std::is_trivially_destructible_v<T>,
                      "a wait written inside co_await may hold only pointers and numbers (g++ 12 destroys "
                      "co_await temporaries twice): capture `this` or pointers, or name it first and await "
                      "the name, `auto wait = ...; co_await wait;`");
    }

    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { FramePool::Release(block, size); }

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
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

    // A wait written in place (`co_await WaitUntil{[this] { ... }};`) lives in the routine's frame while
    // it waits; one that needs destroying is refused (see RefuseOwningTemporary).
    template <class F>
    auto await_transform(WaitUntil<F>&& w) {
        RefuseOwningTemporary<WaitUntil<F>>();
        struct PredicateAwaiter {
            RoutinePromise* promise;
            F predicate;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Routine::Handle) noexcept {
                Awaiter a{promise, RoutineWaitKind::Poll};
                a.poll = [](void* ctx) {
                    return static_cast<bool>(static_cast<PredicateAwaiter*>(ctx)->predicate());
                };
                a.context = this;
                promise->Suspend(a);
            }
            void await_resume() const noexcept {}
        };
        return PredicateAwaiter{this, std::move(w.predicate)};
    }
    // A named wait (`WaitUntil wait{...}; co_await wait;`) is asked where it is; it may hold anything.
    template <class F>
    Awaiter await_transform(WaitUntil<F>& w) {
        Awaiter a{this, RoutineWaitKind::Poll};
        a.poll = [](void* ctx) { return static_cast<bool>(static_cast<WaitUntil<F>*>(ctx)->predicate()); };
        a.context = &w;
        return a;
    }

    // A wait object given as a temporary lives in the routine's frame while it waits; one that needs
    // destroying is refused (see RefuseOwningTemporary).
    template <WaitObject T>
    requires(!std::is_lvalue_reference_v<T>) auto await_transform(T&& waitObject) {
        RefuseOwningTemporary<T>();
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
    // A named wait object is asked where it is; it may hold anything.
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
