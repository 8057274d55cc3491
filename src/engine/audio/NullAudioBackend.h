#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend without sound. It keeps its voices as a mixer would (a fixed set of channels, the oldest
// one-shot giving way when all are busy), so tests can see what plays at which volume. A sound plays
// until it is stopped or a test calls Finish.
class NullAudioBackend : public AudioBackend {
  public:
    static constexpr int channelCount = 32;

    struct Channel {
        const AudioClip* clip = nullptr;
        float volume = 0;
        bool loop = false;
        bool playing = false;
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0;
    };

    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetMasterVolume(float volume) override { master = volume; }

    // Tests: the sound comes to its end by itself.
    void Finish(AudioVoice voice);
    const Channel* Find(AudioVoice voice) const;
    int playingCount() const;
    float masterVolume() const { return master; }
    const std::array<Channel, channelCount>& channels() const { return table; }

  private:
    Channel* Live(AudioVoice voice);
    std::array<Channel, channelCount> table{};
    std::uint64_t plays = 0;
    float master = 1;
};

}  // namespace engine
