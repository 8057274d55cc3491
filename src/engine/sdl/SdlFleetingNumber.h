#pragma once
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

class SdlGlyphSet;

// A fleeting number (TextRun::fleeting: a floating score, a dozen afloat at once) laid out for drawing: the
// glyphs of its fill and outline, where each layer's top left lands in output pixels, and their colours.
// The shadow is the outline's when there is one, else the fill's.
struct SdlFleetingNumber {
    std::string_view text;
    const SdlGlyphSet* fill = nullptr;
    const SdlGlyphSet* outline = nullptr;  // nullptr: none
    int x = 0, y = 0;                      // the fill's top left
    int outlineX = 0, outlineY = 0;
    bool shadow = false;
    int shadowX = 0, shadowY = 0;
    Color fillColor, outlineColor, shadowColor;
};

}  // namespace engine
