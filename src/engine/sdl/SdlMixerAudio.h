#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/sdl/SoundPreloader.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer, mixed in 32-bit floats at 48 kHz stereo (or the rate the device runs at). An
// effect (WAV) is decoded once into memory and played on one of a fixed set of channels; music (Ogg
// Vorbis) streams, one piece at a time, a new one taking over. The mix goes out through a limiter that
// keeps its true peak under -1.5 dBFS, so nothing clips however many sounds pile up; the master volume is
// applied there. With no audio device it opens SDL's dummy driver instead, so the game runs the same,
// silently, and says so once.
class SdlMixerAudio : public AudioBackend {
  public:
    static constexpr int channelCount = 32;
    static constexpr int mixRate = 48000;
    static constexpr float ceilingDb = -1.5f;

    // nullptr when not even the dummy driver opens (the caller falls back to the null backend).
    static std::unique_ptr<SdlMixerAudio> Open();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetMasterVolume(float volume) override;

    bool silent() const { return onDummyDriver; }
    // What the device runs at.
    int rate() const { return deviceRate; }
    int outputChannels() const { return deviceChannels; }
    float masterVolume() const { return master.load(std::memory_order_relaxed); }
    // Decodes every clip known so far on the preloader's thread, unless done already.
    void PreloadKnownClips();

  private:
    SdlMixerAudio() { sounds.reserve(64); }
    struct Known {
        const AudioClip* clip = nullptr;
        SoundPreloader::Sound sound;
    };
    const SoundPreloader::Sound& SoundOf(const AudioClip& clip);
    AudioVoice PlayMusic(const AudioClip& clip, Mix_Music* music, float volume);
    bool Live(AudioVoice voice) const;
    bool MusicLive(AudioVoice voice) const;
    static void Output(void* self, unsigned char* stream, int bytes);
    // The voice of the music stream: a channel after the effects' ones.
    static constexpr int musicChannel = channelCount;

    struct Channel {
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0;
        bool loop = false;
    };
    std::array<Channel, channelCount> channels{};
    // The sounds played so far (neither chunk nor music: it could not be read). A list with room for the
    // game's few sounds: the first play of each, in a round, adds to it without touching the heap.
    std::vector<Known> sounds;
    const AudioClip* musicClip = nullptr;
    std::uint32_t musicGeneration = 0;
    std::optional<PeakLimiter> limiter;
    std::atomic<float> master{1};
    int deviceRate = 0, deviceChannels = 0;
    std::uint64_t plays = 0;
    std::size_t clipsPreloaded = 0;
    std::unique_ptr<SoundPreloader> preloader = std::make_unique<SoundPreloader>();
    bool onDummyDriver = false;
};

}  // namespace engine
