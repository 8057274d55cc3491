#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class InGame;
class TitleUI;

// The background music on one source: the normal music from the first showing of the title screen on,
// running on without a break into a round; the result music from its start at every game over; the
// normal music again from its start on a retry or a return to the title after a game over. The sound
// option turns the source down to 0 rather than stopping it, so switching it back on resumes the music
// where it is.
class BGMPlayer : public engine::Behaviour {
  public:
    // Wired in the scene.
    TitleUI* titleUI = nullptr;
    InGame* inGame = nullptr;
    float bgmVolume = 1.0f;
    engine::AudioSource* bgmPlayerSource = nullptr;
    const engine::AudioClip* normalBGM = nullptr;
    const engine::AudioClip* resultBGM = nullptr;

  protected:
    void Awake() override;

  private:
    void ChangeSoundOptionCallback();
    void PlayNormalBGM();
    void PlayResultBGM();
    // The tuned volume while sound is on, else 0.
    void SetVolume();

    // The save data outlives the scene's components.
    engine::Subscription soundOptionSubscription;
};
