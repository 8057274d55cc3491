#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Effects played as one-shots on one source, so that they overlap; the source follows the sound option
// (0 while it is off, effects still sounding included). Traced as "<name>.Volume" and "<name>.Play".
class OneShotSFXPlayer : public engine::Behaviour {
  public:
    // Wired in the scene.
    float sfxVolume = 1.0f;
    engine::AudioSource* sfxPlayerSource = nullptr;

  protected:
    OneShotSFXPlayer(const char* volumeTrace, const char* playTrace);
    void Awake() override;
    // A one-shot: an effect still sounding is not cut off by the next. Traced by `name` unless nullptr.
    void Play(const engine::AudioClip* clip, const char* name);

  private:
    void ChangeSoundOptionCallback();

    const char* volumeTrace;
    const char* playTrace;
    engine::Subscription soundOptionSubscription;
};
