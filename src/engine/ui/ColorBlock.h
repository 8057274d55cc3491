#pragma once
#include "engine/core/Color.h"

namespace engine::ui {

// The tints of a selectable's colour-tint transition, one per state, multiplied into its target
// graphic's colour (times colorMultiplier).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::Bytes(245, 245, 245);
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color selectedColor = Color::Bytes(245, 245, 245);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
    float colorMultiplier = 1;

    bool operator==(const ColorBlock&) const = default;
};

}  // namespace engine::ui
