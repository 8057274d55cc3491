#pragma once
#include <array>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays sounds of one object: its clip (Play, Stop, isPlaying, loop) and any number of overlapping
// one-shots. The source's volume reaches everything it is playing, one-shots still sounding included,
// so turning a source down to 0 silences it at once without stopping anything. Disabling the object
// stops its sounds.
class AudioSource : public Component {
  public:
    static constexpr int maxOneShots = 16;

    const AudioClip* clip() const { return currentClip; }
    void SetClip(const AudioClip* c) { currentClip = c; }
    float volume() const { return sourceVolume; }
    void SetVolume(float v);  // clamped to 0..1
    bool loop() const { return isLoop; }
    void SetLoop(bool l) { isLoop = l; }

    // The clip from its start (a clip already playing starts again).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // The clip (not a one-shot) is sounding.
    bool isPlaying() const;
    // Plays a clip once over whatever plays, at volume × volumeScale; the oldest one-shot gives way when
    // this source already has maxOneShots sounding.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    // One-shots of this source still sounding.
    int oneShotsPlaying() const;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Shot {
        AudioVoice voice;
        float scale = 1;
        unsigned started = 0;
    };
    const AudioClip* currentClip = nullptr;
    float sourceVolume = 1;
    bool isLoop = false;
    AudioVoice main;
    std::array<Shot, maxOneShots> shots{};
    unsigned shotCount = 0;
};

}  // namespace engine
