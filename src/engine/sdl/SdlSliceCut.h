#pragma once
#include <array>

namespace engine {

// How a 9-slice picture is cut and laid out for one box: where the pieces come from (picture pixels) and
// where they go (pixels of the box, from 0): columns x[0..3] and rows y[0..3] bound the three-by-three
// pieces.
struct SdlSliceCut {
    std::array<int, 4> sourceX{}, sourceY{}, x{}, y{};
    bool operator==(const SdlSliceCut&) const = default;
    int width() const { return x[3]; }
    int height() const { return y[3]; }
};

}  // namespace engine
