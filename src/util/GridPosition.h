#pragma once
#include <compare>

// A cell of a grid of whole-number positions.
struct GridPosition {
    int x = 0;
    int y = 0;
    constexpr auto operator<=>(const GridPosition&) const = default;
};
