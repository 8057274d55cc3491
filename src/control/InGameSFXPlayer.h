#pragma once
#include "control/OneShotSFXPlayer.h"

class InGame;

// The round's sound effects on one source, each a one-shot so that they overlap: coins (rainbow coins
// too), the fish, bombs (also one the shield takes), the penguin's fall and a skill bought. The sound
// option turns the source down to 0, effects still sounding included.
class InGameSFXPlayer : public OneShotSFXPlayer {
  public:
    InGameSFXPlayer() : OneShotSFXPlayer("InGameSFXPlayer.Volume", "InGameSFXPlayer.Play") {}

    // Wired in the scene.
    InGame* inGame = nullptr;
    const engine::AudioClip* coinSFX = nullptr;
    const engine::AudioClip* fishSFX = nullptr;
    const engine::AudioClip* bombSFX = nullptr;
    const engine::AudioClip* fallingSFX = nullptr;
    const engine::AudioClip* skillSFX = nullptr;

  protected:
    void Awake() override;

  private:
    void HitCoinCallback() { Play(coinSFX, "coin"); }
    void HitFishCallback() { Play(fishSFX, "fish"); }
    void HitBombCallback() { Play(bombSFX, "bomb"); }
    void FallingPenguinCallback() { Play(fallingSFX, "falling"); }
    void UseSkillCallback() { Play(skillSFX, "skill"); }
};
