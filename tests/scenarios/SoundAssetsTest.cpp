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

double Rms(const std::vector<double>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

Wav Shipped(const std::string& name) {
    return ReadWav(engine::AppPaths::Asset("sounds/" + name + ".wav"));
}
}  // namespace

// Every sound the game ships is found by its name, has a sound header and decodes in the mixer.
TEST(SoundAssets, EveryWavLoadsByNameAndDecodes) {
    const std::filesystem::path folder = engine::AppPaths::Asset("sounds");
    auto mixer = engine::SdlMixerAudio::Open();  // SDL's dummy driver in tests
    ASSERT_NE(mixer, nullptr);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        names.push_back(name);
        const engine::AudioClip* clip = engine::AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(std::filesystem::path(clip->path()), entry.path());
        EXPECT_EQ(ReadWav(clip->path()).fault, "") << clip->path();
        const engine::AudioVoice voice = mixer->Play(*clip, 0, false);
        EXPECT_TRUE(voice.valid()) << name;
        mixer->Stop(voice);
    }
    for (const char* needed : {"coin", "fish", "bomb", "falling", "skill", "bgm_normal", "bgm_result"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
}

// The mixer adds up whatever plays at once and the game leaves the sounds at full volume, so the files keep
// the headroom: they stay mono 16-bit at 22050 Hz (the game keeps the loops decoded), an effect starts and
// ends on silence (no click), a loop starts next to silence and its last sample runs on into its first no
// more sharply than its own busiest moments do, and a busy moment of a round (three coins 50 ms apart and
// a bomb among them) over the loudest of the round music stays below full scale.
TEST(SoundAssets, KeepTheirFormatHeadroomAndSeamlessLoops) {
    const struct {
        const char* name;
        bool loop;
    } sounds[] = {{"coin", false},  {"fish", false},      {"bomb", false},     {"falling", false},
                  {"skill", false}, {"bgm_normal", true}, {"bgm_result", true}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        const Wav w = Shipped(s.name);
        ASSERT_EQ(w.fault, "");
        EXPECT_EQ(w.channels, 1u);
        EXPECT_EQ(w.rate, 22050u);
        ASSERT_GT(w.samples.size(), 2u);
        EXPECT_LT(Peak(w.samples), 0.5) << "within 6 dB of full scale";
        const double first = w.samples.front(), last = w.samples.back();
        if (!s.loop) {
            EXPECT_LT(std::abs(first), 0.002);
            EXPECT_LT(std::abs(last), 0.002);
            continue;
        }
        std::vector<double> steps;
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        EXPECT_LT(std::abs(first), 0.01);
        EXPECT_LE(std::abs(first - last), steps[steps.size() * 99 / 100]) << "the loop's seam jumps";
        // what rings at the end carries on at the start: no fade or gap there (22 samples: 1 ms)
        const std::size_t n = w.samples.size(), span = 22;
        EXPECT_GT(Rms(w.samples, 0, span), Rms(w.samples, n - span, span) / 4) << "the loop dips at its seam";
    }

    const Wav coin = Shipped("coin"), bomb = Shipped("bomb"), music = Shipped("bgm_normal");
    std::vector<double> busy(std::max(coin.samples.size() + 2205, bomb.samples.size() + 552), 0.0);
    for (std::size_t at : {0u, 1103u, 2205u})
        for (std::size_t i = 0; i < coin.samples.size(); ++i) busy[at + i] += coin.samples[i];
    for (std::size_t i = 0; i < bomb.samples.size(); ++i) busy[552 + i] += bomb.samples[i];
    // the music's loudest sample under the busy moment's: more than the mix can ever reach
    EXPECT_LT(Peak(busy) + Peak(music.samples), std::pow(10.0, -1 / 20.0)) << "less than 1 dB of headroom";
}
