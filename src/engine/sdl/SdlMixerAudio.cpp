#include "engine/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/sdl/DeviceNodes.h"

namespace engine {
namespace {
#if defined(__linux__)
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints half a dozen raw lines of its own to stderr while SDL
// looks for a device; the game says once, in its own words, that it runs silent. The library is the
// one SDL loads itself, so its message handler is set through the same (shared) copy.
void QuietAlsaMessages() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaMessage);
}
#else
void QuietAlsaMessages() {}
#endif

// The mix is in floats, so sounds piling up add without clipping until the limiter at the end; at 48 kHz
// stereo (the rate every sound file of the game has, so an effect loads as a copy, not a resampling), or
// at the device's own rate when it runs at another one.
constexpr int mixChannels = 2;
constexpr int deviceChunk = 1024;  // 21 ms at 48 kHz
// The dummy driver plays nothing; closing it waits for three of its buffers, so they are short (5 ms).
constexpr int dummyChunk = 256;

bool OpenDevice(int chunk) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(SdlMixerAudio::mixRate, AUDIO_F32SYS, mixChannels, chunk, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Whether a sound device may be here. Without a sound server's socket or a playback device node, SDL's
// search (ALSA failing, then waiting out ALSA's hot-plug thread) only costs start-up time.
bool MayHaveSound() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || SDL_getenv("PULSE_SERVER")) return true;  // the user said
#if defined(__linux__)
    return DeviceNodes::HasSoundOutput(DeviceNodes::SoundCandidates());
#else
    return true;
#endif
}

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open() {
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    Mix_Init(MIX_INIT_OGG);
    std::string why = "no sound server or sound device here";
    bool opened = false;
    if (MayHaveSound()) {
        QuietAlsaMessages();
        opened = OpenDevice(deviceChunk);
        if (!opened) why = SDL_GetError();
    }
    if (!opened) {
        // No sound card (a server, a container): the dummy driver keeps time as a device would.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy",
                                SDL_HINT_OVERRIDE);  // over SDL_AUDIODRIVER too
        if (!OpenDevice(dummyChunk)) {
            Log::Warning("No audio device (" + why +
                         "), and the silent driver failed too: the game runs silent");
            Mix_Quit();
            return nullptr;
        }
        Log::Warning("No audio device (" + why + "): the game runs silent");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->onDummyDriver = driver && std::strcmp(driver, "dummy") == 0;
    Mix_AllocateChannels(channelCount);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    audio->deviceRate = rate;
    audio->deviceChannels = channels;
    if (format == AUDIO_F32SYS && channels >= 1 && channels <= PeakLimiter::MaxChannels) {
        audio->limiter.emplace(channels, rate, ceilingDb);
        Mix_SetPostMix(&SdlMixerAudio::Output, audio.get());
    }
    if (!audio->onDummyDriver)
        Log::Info(std::string("Sound: ") + std::to_string(rate) + " Hz, " + std::to_string(channels) +
                  " channels (" + (driver ? driver : "?") + ")");
    return audio;
}

// On the audio thread, after SDL_mixer has mixed the channels and the music.
void SdlMixerAudio::Output(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / sizeof(float) /
                        static_cast<std::size_t>(audio->limiter->channels());
    audio->limiter->Process(reinterpret_cast<float*>(stream), frames,
                            audio->master.load(std::memory_order_relaxed));
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    preloader.reset();  // its thread stops and its sounds are freed while the mixer is open
    for (Known& k : sounds) SoundPreloader::Free(k.sound);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SoundPreloader::Sound& SdlMixerAudio::SoundOf(const AudioClip& clip) {
    for (const Known& k : sounds)
        if (k.clip == &clip) return k.sound;
    Known k{&clip, {}};
    if (!preloader->Take(&clip, k.sound)) k.sound = SoundPreloader::Load(clip.path());
    if (!k.sound.chunk && !k.sound.music)
        Log::Error("Cannot play the sound " + clip.path() + ": " + k.sound.error);
    sounds.push_back(std::move(k));
    return sounds.back().sound;
}

void SdlMixerAudio::PreloadKnownClips() {
    if (AudioClip::count() == clipsPreloaded) return;
    clipsPreloaded = AudioClip::count();
    preloader->Add(AudioClip::All());
}

AudioVoice SdlMixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
    const SoundPreloader::Sound& sound = SoundOf(clip);
    if (sound.music) return PlayMusic(clip, sound.music, volume);
    Mix_Chunk* chunk = sound.chunk;
    if (!chunk) return {};
    int channel = -1;
    for (int i = 0; i < channelCount && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    if (channel < 0) {  // all busy: the oldest sound that does not loop gives way
        for (int i = 0; i < channelCount; ++i) {
            const Channel& c = channels[static_cast<std::size_t>(i)];
            if (!c.loop &&
                (channel < 0 || c.startedAt < channels[static_cast<std::size_t>(channel)].startedAt))
                channel = i;
        }
        if (channel < 0) return {};
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Cannot play the sound " + clip.path() + ": " + Mix_GetError());
        return {};
    }
    Channel& c = channels[static_cast<std::size_t>(channel)];
    c.loop = loop;
    c.startedAt = ++plays;
    return {channel, ++c.generation};
}

// Music always loops (the game's music is loops); a new piece takes over from the one playing.
AudioVoice SdlMixerAudio::PlayMusic(const AudioClip& clip, Mix_Music* music, float volume) {
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music, -1) < 0) {
        Log::Error("Cannot play the music " + clip.path() + ": " + Mix_GetError());
        musicClip = nullptr;
        return {};
    }
    musicClip = &clip;
    return {musicChannel, ++musicGeneration};
}

bool SdlMixerAudio::MusicLive(AudioVoice voice) const {
    return voice.channel == musicChannel && voice.generation == musicGeneration && musicClip &&
           Mix_PlayingMusic() != 0;
}

bool SdlMixerAudio::Live(AudioVoice voice) const {
    return voice.channel >= 0 && voice.channel < channelCount &&
           channels[static_cast<std::size_t>(voice.channel)].generation == voice.generation &&
           Mix_Playing(voice.channel) != 0;
}

void SdlMixerAudio::SetVolume(AudioVoice voice, float volume) {
    if (MusicLive(voice))
        Mix_VolumeMusic(MixVolume(volume));
    else if (Live(voice))
        Mix_Volume(voice.channel, MixVolume(volume));
}

void SdlMixerAudio::Stop(AudioVoice voice) {
    if (MusicLive(voice)) {
        Mix_HaltMusic();
        musicClip = nullptr;
    } else if (Live(voice)) {
        Mix_HaltChannel(voice.channel);
    }
}

bool SdlMixerAudio::IsPlaying(AudioVoice voice) const {
    return MusicLive(voice) || Live(voice);
}

// Applied as the mix goes out (to the music as to the effects).
void SdlMixerAudio::SetMasterVolume(float volume) {
    master.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
    if (!limiter) Mix_MasterVolume(MixVolume(volume));
}

}  // namespace engine
