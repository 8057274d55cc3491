#pragma once
#include <cstdint>

namespace engine {

// One sound the backend is playing: a channel and the play count of that channel when it started, so a
// channel reused by a later sound is not mistaken for this one.
struct AudioVoice {
    int channel = -1;
    std::uint32_t generation = 0;

    bool valid() const { return channel >= 0; }
    bool operator==(const AudioVoice&) const = default;
};

}  // namespace engine
