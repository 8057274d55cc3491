/*
 * Plays one main clip and up to sixteen overlapping one-shots through the current audio backend.
 * The source keeps only voice handles and asks the backend whether each still sounds, so a
 * finished one-shot frees its slot without any per-frame update.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

void AudioSource::SetVolume(float v) {
    sourceVolume = std::clamp(v, 0.0f, 1.0f);
    AudioBackend& audio = AudioBackend::Current();
    if (audio.IsPlaying(main)) audio.SetVolume(main, sourceVolume);
    for (const Shot& s : shots)
        if (audio.IsPlaying(s.voice)) audio.SetVolume(s.voice, sourceVolume * s.scale);
}

void AudioSource::Play() {
    AudioBackend& audio = AudioBackend::Current();
    // The old voice stops before the checks, so Play without a clip, or on a disabled source,
    // still silences the previous sound.
    audio.Stop(main);
    main = {};
    if (!currentClip || !isActiveAndEnabled()) return;
    main = audio.Play(*currentClip, sourceVolume, isLoop);
}

void AudioSource::Stop() {
    AudioBackend& audio = AudioBackend::Current();
    audio.Stop(main);
    main = {};
    for (Shot& s : shots) {
        audio.Stop(s.voice);
        s.voice = {};
    }
}

bool AudioSource::isPlaying() const {
    return AudioBackend::Current().IsPlaying(main);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    AudioBackend& audio = AudioBackend::Current();
    // A negative scale becomes 0, and the product is capped below: volume 0.8 with scale 2 plays
    // at 1, not 1.6.
    volumeScale = std::max(volumeScale, 0.0f);
    Shot* slot = nullptr;
    for (Shot& s : shots)
        if (!audio.IsPlaying(s.voice)) {
            slot = &s;
            break;
        }
    if (!slot) {
        // All slots are sounding, so the one with the lowest start number, the oldest, is stopped
        // and reused.
        slot = &*std::min_element(shots.begin(), shots.end(),
                                  [](const Shot& a, const Shot& b) { return a.started < b.started; });
        audio.Stop(slot->voice);
    }
    slot->voice = audio.Play(*oneShot, std::min(sourceVolume * volumeScale, 1.0f), false);
    slot->scale = volumeScale;
    slot->started = ++shotCount;
}

int AudioSource::oneShotsPlaying() const {
    const AudioBackend& audio = AudioBackend::Current();
    int n = 0;
    for (const Shot& s : shots) n += audio.IsPlaying(s.voice) ? 1 : 0;
    return n;
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
