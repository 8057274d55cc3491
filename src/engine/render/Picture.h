#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: rows of 0xAARRGGBB pixels from the top left. Tests read what a frame looks like
// through it without knowing the backend.
struct Picture {
    struct Rgba {
        int r = 0, g = 0, b = 0, a = 0;
    };

    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y); transparent black outside the picture.
    Rgba At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        std::uint32_t v = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)];
        return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                static_cast<int>(v & 0xff), static_cast<int>(v >> 24)};
    }
};

}  // namespace engine
