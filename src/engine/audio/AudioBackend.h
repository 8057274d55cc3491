#pragma once
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioClip;

// Where sources send their sounds: SDL_mixer in the game, the null backend in tests and silent runs.
// Volumes are 0..1.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip; an invalid voice when it cannot be played (not decodable, no channel).
    virtual AudioVoice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    // Scales everything (0 mutes the game for --mute).
    virtual void SetMasterVolume(float volume) = 0;

    static AudioBackend& Current();
    // nullptr goes back to the silent null backend. The caller keeps ownership.
    static void Install(AudioBackend* backend);
};

}  // namespace engine
