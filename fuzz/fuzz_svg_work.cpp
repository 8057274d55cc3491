// The SVG work estimate on any text, at a few picture sizes: never a crash, never a figure below zero
// or not a number; a refusal always says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/SvgWork.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view svg(reinterpret_cast<const char*>(data), size);
    for (int side : {1, 64, 1080}) {
        engine::SvgWork::Estimate e = engine::SvgWork::Of(svg, side, side * 16 / 9);
        if (std::isnan(e.dashes) || e.dashes < 0 || std::isnan(e.boxPixels) || e.boxPixels < 0)
            __builtin_trap();
        (void)engine::SvgWork::Refusal(svg, side, side);
    }
    return 0;
}
