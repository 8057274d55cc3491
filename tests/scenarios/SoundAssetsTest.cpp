#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AppPaths.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/sdl/SdlMixerAudio.h"

namespace {
std::uint32_t Le(const std::string& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

struct Wav {
    std::string fault;  // what is wrong with the file ("" when nothing)
    std::uint32_t channels = 0, rate = 0, bits = 0;
    std::vector<double> samples;  // the first channel of 16-bit files, full scale 1
};
Wav Fault(std::string what) {
    Wav w;
    w.fault = std::move(what);
    return w;
}

// A RIFF/WAVE file of PCM samples whose chunks add up to the file's size, with a whole number of sample
// frames.
Wav ReadWav(const std::string& path) {
    Wav w;
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return Fault("not RIFF/WAVE");
    if (Le(b, 4, 4) + 8 != b.size())
        return Fault("RIFF size " + std::to_string(Le(b, 4, 4)) + " for a file of " +
                     std::to_string(b.size()) + " bytes");
    std::uint32_t align = 0;
    std::size_t data = 0, dataAt = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) return Fault("chunk " + id + " runs past the end");
        if (id == "fmt ") {
            if (size < 16 || Le(b, at + 8, 2) != 1) return Fault("not PCM");
            w.channels = Le(b, at + 10, 2);
            w.rate = Le(b, at + 12, 4);
            align = Le(b, at + 20, 2);
            w.bits = Le(b, at + 22, 2);
            if (Le(b, at + 16, 4) != w.rate * align || align != w.channels * w.bits / 8)
                return Fault("inconsistent format");
        } else if (id == "data") {
            data = size;
            dataAt = at + 8;
        }
        at += 8 + size + (size & 1);
    }
    if (w.channels < 1 || w.channels > 2 || w.bits != 16 || w.rate < 8000)
        return Fault("not 16-bit mono or stereo");
    if (data == 0 || data % align != 0) return Fault("no whole sample frames");
    for (std::size_t at = dataAt; at + align <= dataAt + data; at += align)
        w.samples.push_back(static_cast<std::int16_t>(Le(b, at, 2)) / 32768.0);
    return w;
}

double Peak(const std::vector<double>& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

Wav Shipped(const std::string& name) {
    return ReadWav(engine::AppPaths::Asset("sounds/" + name + ".wav"));
}
}  // namespace

// Every sound the game ships is found by its name and plays in the mixer: effects are WAV files with a
// sound header, music Ogg Vorbis (the mixer streams it).
TEST(SoundAssets, EverySoundLoadsByNameAndPlays) {
    const std::filesystem::path folder = engine::AppPaths::Asset("sounds");
    auto mixer = engine::SdlMixerAudio::Open();  // SDL's dummy driver in tests
    ASSERT_NE(mixer, nullptr);
    std::vector<std::string> effects, music;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        const std::string name = entry.path().stem().string();
        (ext == ".wav" ? effects : music).push_back(name);
        const engine::AudioClip* clip = engine::AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(std::filesystem::path(clip->path()), entry.path());
        if (ext == ".wav") {
            EXPECT_EQ(ReadWav(clip->path()).fault, "") << clip->path();
        }
        const engine::AudioVoice voice = mixer->Play(*clip, 0, ext == ".ogg");
        EXPECT_TRUE(voice.valid()) << name;
        EXPECT_TRUE(mixer->IsPlaying(voice)) << name;
        mixer->Stop(voice);
    }
    for (const char* needed : {"coin", "fish", "bomb", "falling", "skill", "tile_warning", "grade_up",
                               "click", "reward", "new_best"})
        EXPECT_NE(std::find(effects.begin(), effects.end(), needed), effects.end()) << needed;
    for (const char* needed : {"bgm_normal", "bgm_result"})
        EXPECT_NE(std::find(music.begin(), music.end(), needed), music.end()) << needed;
}

// The effects are mono 16-bit at 48 kHz, the rate the game mixes at (so they load as a copy, not a
// resampling); each starts and ends on silence (no click) and alone stays more than 1 dB under full
// scale. (The game's limiter holds the whole mix under the ceiling; the music's checks are the mixer's.)
TEST(SoundAssets, EffectsAreMonoAt48kHzWithHeadroomAndNoClicks) {
    for (const char* name : {"coin", "fish", "bomb", "falling", "skill", "tile_warning", "grade_up", "click",
                             "reward", "new_best"}) {
        SCOPED_TRACE(name);
        const Wav w = Shipped(name);
        ASSERT_EQ(w.fault, "");
        EXPECT_EQ(w.channels, 1u);
        EXPECT_EQ(w.rate, 48000u);
        ASSERT_GT(w.samples.size(), 2u);
        EXPECT_LT(Peak(w.samples), std::pow(10.0, -1 / 20.0)) << "within 1 dB of full scale";
        EXPECT_LT(std::abs(w.samples.front()), 0.002);
        EXPECT_LT(std::abs(w.samples.back()), 0.002);
    }
}
