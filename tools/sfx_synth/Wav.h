// 16-bit mono PCM WAV files, the format the game's effects ship in.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

using Pcm = std::vector<std::int16_t>;

// Rounds to 16 bits; full scale is left unused (the sounds are made well below it).
inline Pcm Quantize(const Buffer& samples) {
    Pcm out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * 32767), -32767L, 32767L));
    return out;
}

inline Buffer FromPcm(const Pcm& pcm) {
    Buffer out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = pcm[i] / 32767.0;
    return out;
}

// Writes the samples with a plain 44-byte header; false when the file cannot be written.
inline bool WriteWav(const std::string& path, const Pcm& samples) {
    std::string bytes;
    auto u16 = [&bytes](unsigned v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    bytes += "RIFF";
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dataBytes);
    for (std::int16_t v : samples) u16(static_cast<std::uint16_t>(v));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace sfx
