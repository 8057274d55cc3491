#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class InGame;

// The round's sound effects on one source, each a one-shot so that they overlap: coins (rainbow coins
// too), the fish, bombs (also one the shield takes), the penguin's fall and a skill bought. The sound
// option turns the source down to 0, effects still sounding included.
class InGameSFXPlayer : public engine::Behaviour {
  public:
    // Wired in the scene.
    InGame* inGame = nullptr;
    float sfxVolume = 1.0f;
    engine::AudioSource* sfxPlayerSource = nullptr;
    const engine::AudioClip* coinSFX = nullptr;
    const engine::AudioClip* fishSFX = nullptr;
    const engine::AudioClip* bombSFX = nullptr;
    const engine::AudioClip* fallingSFX = nullptr;
    const engine::AudioClip* skillSFX = nullptr;

  protected:
    void Awake() override;

  private:
    void ChangeSoundOptionCallback();
    void HitCoinCallback() { Play(coinSFX, "coin"); }
    void HitFishCallback() { Play(fishSFX, "fish"); }
    void HitBombCallback() { Play(bombSFX, "bomb"); }
    void FallingPenguinCallback() { Play(fallingSFX, "falling"); }
    void UseSkillCallback() { Play(skillSFX, "skill"); }
    void Play(const engine::AudioClip* clip, const char* name);
    // The tuned volume while sound is on, else 0.
    void SetVolume();

    engine::Subscription soundOptionSubscription;
};
