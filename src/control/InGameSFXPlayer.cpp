/*
 * Turns the round controller's events into sounds: each handler hands its clip to Play, which sets
 * the volume and starts a one-shot on the shared source.
 */
#include "control/InGameSFXPlayer.h"

#include "control/InGame.h"
#include "control/SourceVolume.h"
#include "data/SaveDatas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"

void InGameSFXPlayer::Awake() {
    // Subscribed before the check for a controller, so the sound option is followed even where
    // none is wired.
    soundOptionSubscription = SaveDatas::Instance().ChangeSoundOptionEvt.Subscribe(
        this, &InGameSFXPlayer::ChangeSoundOptionCallback);
    if (!inGame) return;
    inGame->HitCoinEvt.Add(this, &InGameSFXPlayer::HitCoinCallback);
    inGame->HitFishEvt.Add(this, &InGameSFXPlayer::HitFishCallback);
    inGame->HitBombEvt.Add(this, &InGameSFXPlayer::HitBombCallback);
    inGame->FallingPenguinEvt.Add(this, &InGameSFXPlayer::FallingPenguinCallback);
    inGame->UseSkillEvt.Add(this, &InGameSFXPlayer::UseSkillCallback);
}

void InGameSFXPlayer::SetVolume() {
    SourceVolume::Apply(sfxPlayerSource, sfxVolume, "InGameSFXPlayer.Volume", false);
}

void InGameSFXPlayer::ChangeSoundOptionCallback() {
    SourceVolume::Apply(sfxPlayerSource, sfxVolume, "InGameSFXPlayer.Volume", true);
}

// A one-shot: an effect still sounding is not cut off by the next.
void InGameSFXPlayer::Play(const engine::AudioClip* clip, const char* name) {
    if (!sfxPlayerSource) return;
    // Awake sets no volume, so without this the first effects would play at whatever level the
    // source had until the option changed.
    SetVolume();
    sfxPlayerSource->PlayOneShot(clip);
    if (engine::Trace::enabled()) engine::Trace::Line("InGameSFXPlayer.Play").Field("clip", name);
}
