/*
 * Plays clips on one shared source, setting its volume both when the sound option changes and
 * again before each clip; without a source, Play does nothing.
 */
#include "control/OneShotSFXPlayer.h"

#include "control/SourceVolume.h"
#include "data/SaveDatas.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"

OneShotSFXPlayer::OneShotSFXPlayer(const char* volumeTrace, const char* playTrace)
    : volumeTrace(volumeTrace), playTrace(playTrace) {}

void OneShotSFXPlayer::Awake() {
    soundOptionSubscription = SaveDatas::Instance().ChangeSoundOptionEvt.Subscribe(
        this, &OneShotSFXPlayer::ChangeSoundOptionCallback);
}

void OneShotSFXPlayer::ChangeSoundOptionCallback() {
    SourceVolume::Apply(sfxPlayerSource, sfxVolume, volumeTrace, true);
}

void OneShotSFXPlayer::Play(const engine::AudioClip* clip, const char* name) {
    if (!sfxPlayerSource) return;
    // Awake only subscribes, so without this an effect played before any option change could sound
    // at the source's old volume.
    SourceVolume::Apply(sfxPlayerSource, sfxVolume, volumeTrace, false);
    sfxPlayerSource->PlayOneShot(clip);
    if (name && engine::Trace::enabled()) engine::Trace::Line(playTrace).Field("clip", name);
}
