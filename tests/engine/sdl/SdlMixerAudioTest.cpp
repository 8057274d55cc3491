/*
 * Writes small WAV files, plays them through a real SDL mixer and checks voices, sources, broken
 * files and decoding ahead. A test wraps its file in an AudioClip, then plays it on the backend
 * directly or through an AudioSource, which reaches the backend the fixture installed. The sounds
 * play in real time, so the tones must outlast the checks made on them.
 */
#include "engine/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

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

// A mono 16-bit WAV of a short tone.
std::string WriteTone(const std::string& name, double seconds) {
    const std::uint32_t rate = 22050;
    // Two seconds make 44100 samples, half a second 11025.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> pcm(samples);
    // A peak of 8000 stays well inside the 16-bit range, and a step of 0.1 radians at this rate is
    // a tone of about 351 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::string path = TempDir() + "/" + name + ".wav";
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data header make 36, plus two bytes a sample. Two seconds give 88236.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    // Format 1 is plain PCM; the next 1 is the channel count.
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    // Bytes a second, then bytes a sample frame: with one 16-bit channel, 44100 and 2.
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
