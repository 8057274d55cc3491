#pragma once

namespace engine {

// What the build's platform allows, fixed when the game is compiled. The browser build is one thread
// (a page served from any static host gets no shared memory): the work the desktop hands to threads
// of its own (sprites, sounds, the save writer, HTTP) is done on the main thread there, or by the
// browser itself.
struct Platform {
#if defined(__EMSCRIPTEN__)
    static constexpr bool browser = true;
    static constexpr bool threads = false;
#else
    static constexpr bool browser = false;
    static constexpr bool threads = true;
#endif
};

}  // namespace engine
