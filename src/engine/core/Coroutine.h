#pragma once
// The coroutine support of the standard library, under one name for every compiler the game is built
// with: the browser build's library (libc++ 13) still keeps it in <experimental/coroutine>, where
// clang 14 looks for it too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
