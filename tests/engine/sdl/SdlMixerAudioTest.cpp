#include "engine/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/AppPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// The environment variable picks the base directory, with /tmp as the fallback; a directory that
// already exists is not an error.
std::string TempDir() {
    const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/sdl-mixer-test";
    std::filesystem::create_directories(dir);
    return dir;
}

// A mono 16-bit WAV of a short tone (at that peak, full scale 32767).
std::string WriteTone(const std::string& name, double seconds, int peak = 8000) {
    const std::uint32_t rate = 48000;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<std::int16_t>(peak * std::sin(i * 0.1));
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::string path = TempDir() + "/" + name + ".wav";
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    return path;
}

// ctest runs with SDL_AUDIODRIVER=dummy: the mixer plays in real time without a sound card.
struct SdlMixerAudioTest : ::testing::Test {
    void SetUp() override {
        audio = SdlMixerAudio::Open();
        ASSERT_NE(audio, nullptr);
        AudioBackend::Install(audio.get());
    }
    void TearDown() override {
        // Install was given a bare pointer while the fixture keeps ownership, so the backend is
        // uninstalled before it is destroyed.
        AudioBackend::Install(nullptr);
        audio.reset();
    }
    std::unique_ptr<SdlMixerAudio> audio;
};
}  // namespace

TEST_F(SdlMixerAudioTest, PlaysStopsAndTellsVoicesApart) {
    const AudioClip* tone = AudioClip::FromFile("tone", WriteTone("tone", 2.0));
    ASSERT_NE(tone, nullptr);
    AudioVoice a = audio->Play(*tone, 0.5f, false);
    AudioVoice b = audio->Play(*tone, 1.0f, true);
    ASSERT_TRUE(a.valid());
    ASSERT_TRUE(b.valid());
    EXPECT_NE(a.channel, b.channel);
    EXPECT_TRUE(audio->IsPlaying(a));
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    // The channel is reused by the next sound; the old voice stays stopped and untouched.
    AudioVoice c = audio->Play(*tone, 1.0f, false);
    // Both voices now share a channel number, so a voice needs more than that number to tell it
    // has ended.
    EXPECT_EQ(c.channel, a.channel);
    EXPECT_FALSE(audio->IsPlaying(a));
    audio->Stop(a);
    EXPECT_TRUE(audio->IsPlaying(c));
    EXPECT_TRUE(audio->IsPlaying(b));
}

TEST_F(SdlMixerAudioTest, ASourceDrivesTheMixer) {
    const AudioClip* tone = AudioClip::FromFile("tone-source", WriteTone("tone-source", 2.0));
    Scene scene;
    auto* source = scene.CreateObject("Music")->AddComponent<AudioSource>();
    source->SetClip(tone);
    source->SetLoop(true);
    source->Play();
    // The one-shot is counted apart from the looping clip, but Stop below ends both.
    source->PlayOneShot(tone);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    source->SetVolume(0);
    EXPECT_TRUE(source->isPlaying());  // silent, not stopped
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(SdlMixerAudioTest, AFileThatIsNotASoundPlaysNothingAndSaysSoOnce) {
    std::string path = TempDir() + "/broken.wav";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // clip is used.
    std::ofstream(path) << "not a sound";
    const AudioClip* broken = AudioClip::FromFile("broken", path);
    // A broken file still yields a clip; the failure shows when it is played.
    ASSERT_NE(broken, nullptr);
    LogCapture capture;
    EXPECT_FALSE(audio->Play(*broken, 1, false).valid());
    EXPECT_FALSE(audio->Play(*broken, 1, false).valid());
    EXPECT_EQ(capture.Count("Cannot play the sound " + path, true), 1);
}

// Decoded ahead on the preloader's thread, a sound plays as one decoded when first played, and one that is
// no sound says so once, when it is played.
TEST_F(SdlMixerAudioTest, SoundsDecodedAheadPlayAsTheOthersDo) {
    const AudioClip* ahead = AudioClip::FromFile("ahead", WriteTone("ahead", 0.5));
    std::string path = TempDir() + "/ahead-broken.wav";
    std::ofstream(path) << "not a sound either";
    const AudioClip* broken = AudioClip::FromFile("ahead-broken", path);
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(broken, nullptr);
    // Capturing starts before the preload, so a message logged while decoding ahead would count
    // towards the single one allowed.
    LogCapture capture;
    audio->PreloadKnownClips();
    audio->PreloadKnownClips();  // nothing new: nothing more to do
    AudioVoice voice = audio->Play(*ahead, 1, false);
    EXPECT_TRUE(voice.valid());
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_FALSE(audio->Play(*broken, 1, false).valid());
    EXPECT_FALSE(audio->Play(*broken, 1, false).valid());
    EXPECT_EQ(capture.Count("Cannot play the sound " + path, true), 1);
}

// The mix is 48 kHz stereo; music (Ogg Vorbis) streams, one piece at a time: a second one takes over.
TEST_F(SdlMixerAudioTest, MixesAt48kHzStereoAndStreamsOneMusicAtATime) {
    EXPECT_EQ(audio->rate(), 48000);
    EXPECT_EQ(audio->outputChannels(), 2);
    const AudioClip* normal = AudioClip::FromFile("normal", AppPaths::Asset("sounds/bgm_normal.ogg"));
    const AudioClip* result = AudioClip::FromFile("result", AppPaths::Asset("sounds/bgm_result.ogg"));
    const AudioClip* tone = AudioClip::FromFile("tone-under-music", WriteTone("tone-under-music", 1.0));
    ASSERT_TRUE(normal && result && tone);
    const AudioVoice a = audio->Play(*normal, 1, true);
    const AudioVoice effect = audio->Play(*tone, 1, false);
    ASSERT_TRUE(a.valid());
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_NE(effect.channel, a.channel);
    const AudioVoice b = audio->Play(*result, 1, true);
    EXPECT_TRUE(audio->IsPlaying(b));
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(effect));
    audio->SetVolume(a, 0);  // an old voice touches nothing
    audio->Stop(a);
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Stop(b);
    EXPECT_FALSE(audio->IsPlaying(b));
}

// The game's two loops decoded as the mixer decodes them: stereo, more than 1 dB under full scale, and
// seamless (the last sample runs on into the first no more sharply than the loop's busiest moments do,
// and no fade or gap there).
TEST_F(SdlMixerAudioTest, TheMusicLoopsAreStereoWithHeadroomAndNoSeam) {
    for (const char* name : {"bgm_normal", "bgm_result"}) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV(AppPaths::Asset(std::string("sounds/") + name + ".ogg").c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* f = reinterpret_cast<const float*>(chunk->abuf);
        const std::size_t frames = chunk->alen / sizeof(float) / 2;
        for (int c = 0; c < 2; ++c) {
            std::vector<double> s(frames), steps;
            for (std::size_t i = 0; i < frames; ++i) s[i] = f[2 * i + static_cast<std::size_t>(c)];
            double peak = 0;
            for (double v : s) peak = std::max(peak, std::abs(v));
            EXPECT_LT(peak, std::pow(10.0, -1 / 20.0));
            for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
            std::sort(steps.begin(), steps.end());
            EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]) << "the seam jumps";
            auto rms = [&s](std::size_t from, std::size_t n) {
                double sum = 0;
                for (std::size_t i = from; i < from + n; ++i) sum += s[i] * s[i];
                return std::sqrt(sum / static_cast<double>(n));
            };
            EXPECT_GT(rms(0, 48), rms(frames - 48, 48) / 4) << "the loop dips at its seam";
        }
        double difference = 0;
        for (std::size_t i = 0; i < frames; ++i)
            difference = std::max(difference, static_cast<double>(std::abs(f[2 * i] - f[2 * i + 1])));
        EXPECT_GT(difference, 0.01) << "the two channels are the same";
        Mix_FreeChunk(chunk);
    }
}

// What goes out, captured through SDL's disk driver: sixteen full-scale sounds at once come out under
// the limiter's ceiling, and --mute's master volume silences everything.
TEST(SdlMixerAudioOutput, APileOfLoudSoundsComesOutUnderTheCeiling) {
    const std::string file = TempDir() + "/output.raw";
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    const std::string previous = driver ? driver : "";
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        auto audio = SdlMixerAudio::Open();
        ASSERT_NE(audio, nullptr);
        const AudioClip* loud = AudioClip::FromFile("loud", WriteTone("loud", 0.5, 32000));
        for (int i = 0; i < 16; ++i) audio->Play(*loud, 1, false);
        SDL_Delay(300);
        audio->SetMasterVolume(0);
        SDL_Delay(200);
    }
    SDL_setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<float> out;
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) out.push_back(v);
    ASSERT_GT(out.size(), 48000u * 2 / 4) << "a quarter second at least";
    const std::size_t loudPart = std::min<std::size_t>(out.size(), 48000 * 2 / 5);
    float peak = 0, heard = 0;
    for (std::size_t i = 0; i < loudPart; ++i) {
        peak = std::max(peak, std::abs(out[i]));
        if (i > 48000 / 10 * 2) heard = std::max(heard, std::abs(out[i]));
    }
    EXPECT_LE(20 * std::log10(peak), SdlMixerAudio::ceilingDb + 0.05);
    EXPECT_GT(20 * std::log10(heard), SdlMixerAudio::ceilingDb - 1) << "limited, not silenced";
    // Muted 0.3 s in: the last 0.1 s captured is silence.
    for (std::size_t i = out.size() - 48000 / 10 * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}
