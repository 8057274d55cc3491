#pragma once
#include <string>
#include <string_view>

namespace engine {

// What rasterising an SVG drawing at a size would cost, read from its text before the rasteriser sees
// it. A file's bytes say little about its work: a 5 KB sprite whose stroke has a dash pattern of
// 0.00001 makes a hundred million dashes, and a hundred shapes each over the whole picture make the
// rasteriser fill the picture a hundred times. So the drawing is walked as the rasteriser walks it
// (elements, inherited styles, transforms) and two figures are estimated from above: the dashes of the
// dashed strokes, and the pixels the shapes' boxes cover, clipped to the picture.
class SvgWork {
  public:
    // The bounds a sprite must keep; at either one a sprite still rasterises in about a third of a second.
    // The game's own drawings stay far inside them (under 40 dashes; the full-screen night sky's shapes
    // cover about 8 million pixels at 1080 × 1920).
    static constexpr double MaxDashes = 20000;
    static constexpr double MaxBoxPixels = 64e6;

    struct Estimate {
        double dashes = 0;          // dashes of the dashed strokes
        double boxPixels = 0;       // pixels under the shapes' boxes (stroke widths included), summed
        double smallestPeriod = 0;  // the shortest dash pattern met, in the drawing's units (0: none)
    };

    static Estimate Of(std::string_view svg, int width, int height);
    // Empty when the drawing keeps the bounds at that size; otherwise why, in a few words
    // ("its dash patterns (the shortest 2e-05 long) make about 1.6e+07 dashes, more than 2e+04").
    static std::string Refusal(std::string_view svg, int width, int height);
};

}  // namespace engine
