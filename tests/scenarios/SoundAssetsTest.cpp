#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

// What is wrong with a WAV file's header ("" when nothing): a RIFF/WAVE file of PCM samples whose chunks
// add up to the file's size, with a whole number of sample frames.
std::string WavFault(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return "not RIFF/WAVE";
    if (Le(b, 4, 4) + 8 != b.size())
        return "RIFF size " + std::to_string(Le(b, 4, 4)) + " for a file of " + std::to_string(b.size()) +
               " bytes";
    std::uint32_t channels = 0, rate = 0, bits = 0, align = 0, data = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) return "chunk " + id + " runs past the end";
        if (id == "fmt ") {
            if (size < 16 || Le(b, at + 8, 2) != 1) return "not PCM";
            channels = Le(b, at + 10, 2);
            rate = Le(b, at + 12, 4);
            align = Le(b, at + 20, 2);
            bits = Le(b, at + 22, 2);
            if (Le(b, at + 16, 4) != rate * align || align != channels * bits / 8)
                return "inconsistent format";
        } else if (id == "data") {
            data = size;
        }
        at += 8 + size + (size & 1);
    }
    if (channels < 1 || channels > 2 || bits != 16 || rate < 8000) return "not 16-bit mono or stereo";
    if (data == 0 || data % align != 0) return "no whole sample frames";
    return "";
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
        EXPECT_EQ(WavFault(clip->path()), "") << clip->path();
        const engine::AudioVoice voice = mixer->Play(*clip, 0, false);
        EXPECT_TRUE(voice.valid()) << name;
        mixer->Stop(voice);
    }
    for (const char* needed : {"coin", "fish", "bomb", "falling", "skill", "bgm_normal", "bgm_result"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
}
