/*
 * Tracks voices in a fixed table of channels and makes no sound. Play claims a channel and returns
 * its index with a fresh generation. Calls that take a voice resolve it through Live, so a handle
 * whose sound has ended or been replaced has no effect.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioVoice NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    int pick = -1;
    for (int i = 0; i < channelCount && pick < 0; ++i)
        if (!table[static_cast<size_t>(i)].playing) pick = i;
    if (pick < 0) {  // all busy: the oldest sound that does not loop gives way
        // If the one-shots busy here started at 7 and 9 and a loop at 5, the one at 7 is replaced.
        // When every channel loops, nothing is cut off and the caller gets an invalid voice.
        for (int i = 0; i < channelCount; ++i) {
            const Channel& c = table[static_cast<size_t>(i)];
            if (!c.loop && (pick < 0 || c.startedAt < table[static_cast<size_t>(pick)].startedAt)) pick = i;
        }
        if (pick < 0) return {};
    }
    Channel& c = table[static_cast<size_t>(pick)];
    c.clip = &clip;
    c.volume = volume;
    c.loop = loop;
    c.playing = true;
    c.startedAt = ++plays;
    // From here on, handles to this channel's earlier sound no longer match in Live.
    ++c.generation;
    return {pick, c.generation};
}

NullAudioBackend::Channel* NullAudioBackend::Live(AudioVoice voice) {
    if (voice.channel < 0 || voice.channel >= channelCount) return nullptr;
    Channel& c = table[static_cast<size_t>(voice.channel)];
    return c.playing && c.generation == voice.generation ? &c : nullptr;
}

const NullAudioBackend::Channel* NullAudioBackend::Find(AudioVoice voice) const {
    return const_cast<NullAudioBackend*>(this)->Live(voice);
}

void NullAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (Channel* c = Live(voice)) c->volume = volume;
}

void NullAudioBackend::Stop(AudioVoice voice) {
    if (Channel* c = Live(voice)) c->playing = false;
}

void NullAudioBackend::Finish(AudioVoice voice) {
    Stop(voice);
}

bool NullAudioBackend::IsPlaying(AudioVoice voice) const {
    return Find(voice) != nullptr;
}

int NullAudioBackend::playingCount() const {
    int n = 0;
    for (const auto& c : table) n += c.playing ? 1 : 0;
    return n;
}

}  // namespace engine
