/*
 * Drives an audio source and checks what reaches the backend: which channels sound, at what
 * volume, and whether they loop. The fixture installs its own null backend and creates the source
 * in its own scene, so a test acts through the source and then reads the backend's channel list.
 * The source counts its one-shots apart from its main clip, while both take channels from the same
 * backend list. A channel can be used again after its sound ends, so the tests also look at what
 * happens to handles of earlier sounds.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
const AudioClip* TestClip(const std::string& name) {
    // A clip only needs a file to exist; the null backend never decodes it.
    const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/audio-source-test";
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + name + ".wav";
    // Opening for writing and closing at once leaves a file of zero bytes, which is enough because
    // only its existence matters here.
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
    return AudioClip::FromFile(name, path);
}

// TearDown runs before the members are destroyed, so the source goes away with no backend
// installed. The backend is declared before the scene and therefore also outlives it.
struct AudioSourceTest : ::testing::Test {
    void SetUp() override {
        AudioBackend::Install(&audio);
        source = scene.CreateObject("Sfx")->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioBackend::Install(nullptr); }
    float VolumeOf(AudioVoice v) const { return audio.Find(v) ? audio.Find(v)->volume : -1; }
    NullAudioBackend audio;
    Scene scene;
    AudioSource* source = nullptr;
    const AudioClip* coin = TestClip("coin");
    const AudioClip* music = TestClip("music");
};
}  // namespace

TEST_F(AudioSourceTest, PlayStartsTheClipFromItsStartAndStopEndsIt) {
    source->SetClip(music);
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(audio.playingCount(), 1);
    const auto& first = audio.channels()[0];
    EXPECT_TRUE(first.loop);
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    source->Play();  // again: the old one stops, a new one starts
    EXPECT_EQ(audio.playingCount(), 1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourceVolume) {
    source->SetVolume(0.5f);
    source->PlayOneShot(coin);
    source->PlayOneShot(coin, 0.5f);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the clip
    std::vector<float> volumes;
    for (const auto& c : audio.channels())
        if (c.playing) volumes.push_back(c.volume);
    // Each channel gets source volume times the shot's own scale: 0.5 * 1 = 0.5 and 0.5 * 0.5 =
    // 0.25.
    EXPECT_EQ(volumes, (std::vector<float>{0.5f, 0.25f}));

    // Sound switched off: everything still sounding goes silent at once, nothing stops.
    source->SetVolume(0);
    for (const auto& c : audio.channels())
        if (c.playing) {
            EXPECT_FLOAT_EQ(c.volume, 0);
        }
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    // The scale of each shot has to be remembered apart from the channel volume. Both channels are
    // at 0 now, and only the kept scales 1 and 0.5 can bring back 1.0 and 0.5.
    source->SetVolume(1);
    volumes.clear();
    for (const auto& c : audio.channels())
        if (c.playing) volumes.push_back(c.volume);
    EXPECT_EQ(volumes, (std::vector<float>{1.0f, 0.5f}));
}

TEST_F(AudioSourceTest, AFinishedOneShotIsNotTouchedByLaterVolumeChanges) {
    source->PlayOneShot(coin);
    // A voice is a channel index plus that channel's generation, read here while the one-shot
    // still holds channel 0.
    AudioVoice first{0, audio.channels()[0].generation};
    audio.Finish(first);
    source->SetClip(music);
    source->Play();  // takes channel 0 again, at the source's volume
    source->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.channels()[0].volume, 0.3f);
    EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, ManyOneShotsReuseTheOldestSlotAndDisablingStopsAll) {
    // Four shots more than the limit. The backend's count is checked as well as the source's, so a
    // shot that gives up its slot must really stop sounding and not just be forgotten.
    for (int i = 0; i < AudioSource::maxOneShots + 4; ++i) source->PlayOneShot(coin);
    EXPECT_EQ(source->oneShotsPlaying(), AudioSource::maxOneShots);
    EXPECT_EQ(audio.playingCount(), AudioSource::maxOneShots);
    source->gameObject()->SetActive(false);
    EXPECT_EQ(audio.playingCount(), 0);
    source->PlayOneShot(coin);  // an inactive source plays nothing
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(AudioSourceTest, NullClipsPlayNothingAndMissingAssetsAreNamed) {
    source->PlayOneShot(nullptr);
    // No clip was ever set on this source, so Play has nothing to start.
    source->Play();
    EXPECT_EQ(audio.playingCount(), 0);
    LogCapture capture;
    EXPECT_EQ(AudioClip::Load("no_such_sound"), nullptr);
    EXPECT_TRUE(capture.Contains("Missing sound \"no_such_sound\""));
}
