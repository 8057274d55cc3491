#pragma once
#include <string_view>

namespace engine {
class AudioSource;
}

// What the two sound players share: a source's volume follows the sound switch of the save data, its
// tuned volume while sound is on and 0 while it is off. Nothing is stopped for it.
class SourceVolume {
  public:
    // Sets the source's volume from the switch. The change is traced as `traceEvent` when the volume
    // moves, or always when `traceAlways` (the sound option was applied).
    static void Apply(engine::AudioSource* source, float tunedVolume, std::string_view traceEvent,
                      bool traceAlways);
};
