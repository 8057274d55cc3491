#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A PNG read back as plain RGBA bytes, for tests and tools that look at a saved picture without
// knowing SDL.
struct PngPixels {
    struct Rgba {
        int r, g, b, a;
        int brightness() const { return (r + g + b) / 3; }
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row after row, 4 bytes a pixel

    // None (and a log line) when the file cannot be read as a picture.
    static std::optional<PngPixels> Load(const std::string& path);
    Rgba At(int x, int y) const;
};

}  // namespace engine
