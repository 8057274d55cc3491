#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/sdl/SoundPreloader.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: each clip is decoded once into memory (WAV or OGG) and played on one of a
// fixed set of channels. With no audio device it opens SDL's dummy driver instead, so the game runs the
// same, silently, and says so once.
class SdlMixerAudio : public AudioBackend {
  public:
    static constexpr int channelCount = 32;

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
    // Decodes every clip known so far on the preloader's thread, unless done already.
    void PreloadKnownClips();

  private:
    SdlMixerAudio() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    bool Live(AudioVoice voice) const;

    struct Channel {
        std::uint32_t generation = 0;
        std::uint64_t startedAt = 0;
        bool loop = false;
    };
    std::array<Channel, channelCount> channels{};
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;  // nullptr: could not be decoded
    std::uint64_t plays = 0;
    std::size_t clipsPreloaded = 0;
    std::unique_ptr<SoundPreloader> preloader = std::make_unique<SoundPreloader>();
    bool onDummyDriver = false;
};

}  // namespace engine
