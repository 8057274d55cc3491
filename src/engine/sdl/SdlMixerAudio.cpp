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

// Every sound of the game is 22050 Hz: mixing at that rate makes loading a copy, not a resampling.
constexpr int mixRate = 22050;
constexpr int deviceChunk = 512;  // 23 ms at 22050 Hz
// The dummy driver plays nothing; closing it waits for three of its buffers, so they are short (6 ms).
constexpr int dummyChunk = 128;

bool OpenDevice(int chunk) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(mixRate, MIX_DEFAULT_FORMAT, 2, chunk) == 0) return true;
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
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    preloader.reset();  // its thread stops and its sounds are freed while the mixer is open
    for (auto& [clip, chunk] : chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
    if (auto it = chunks.find(&clip); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string error;
    if (!preloader->Take(&clip, chunk, error)) chunk = SoundPreloader::Decode(clip.path(), error);
    if (!chunk) Log::Error("Cannot play the sound " + clip.path() + ": " + error);
    chunks[&clip] = chunk;
    return chunk;
}

void SdlMixerAudio::PreloadKnownClips() {
    if (AudioClip::count() == clipsPreloaded) return;
    clipsPreloaded = AudioClip::count();
    preloader->Add(AudioClip::All());
}

AudioVoice SdlMixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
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

bool SdlMixerAudio::Live(AudioVoice voice) const {
    return voice.channel >= 0 && voice.channel < channelCount &&
           channels[static_cast<std::size_t>(voice.channel)].generation == voice.generation &&
           Mix_Playing(voice.channel) != 0;
}

void SdlMixerAudio::SetVolume(AudioVoice voice, float volume) {
    if (Live(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

void SdlMixerAudio::Stop(AudioVoice voice) {
    if (Live(voice)) Mix_HaltChannel(voice.channel);
}

bool SdlMixerAudio::IsPlaying(AudioVoice voice) const {
    return Live(voice);
}

void SdlMixerAudio::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

}  // namespace engine
