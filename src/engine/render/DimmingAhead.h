#pragma once
#include <cstdint>

namespace engine {

// The game's word that a popup will soon dim the whole view (the score popup, once a lost round has
// played out): a software renderer then makes the picture it keeps under a dimmer a piece a frame in the
// frames before, instead of all of it in the frame the popup opens. Only a hint: without it the same is
// made when the dimmer first shows.
class DimmingAhead {
  public:
    static void Expect() { ++expected; }
    // How often a dimmer was expected so far; the renderer answers each change once.
    static std::uint64_t expectations() { return expected; }

  private:
    static inline std::uint64_t expected = 0;
};

}  // namespace engine
