#pragma once
// How far two pictures of the same frame lie apart (two renderers' pictures of it): the largest difference
// of a colour channel, and how many pixels differ by more than a few levels.
#include <algorithm>
#include <cstdlib>

#include "engine/render/Picture.h"

namespace testsupport {

struct PictureDifference {
    static constexpr int near = 8;  // levels of a channel two renderers' rounding may part by
    int largest = 0;
    int beyond = 0;  // pixels with a channel more than `near` levels apart

    static PictureDifference Of(const engine::Picture& a, const engine::Picture& b) {
        PictureDifference d;
        if (a.width != b.width || a.height != b.height) return {255, std::max(a.width * a.height, 1)};
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const engine::Picture::Rgba p = a.At(x, y), q = b.At(x, y);
                const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                d.largest = std::max(d.largest, most);
                d.beyond += most > near;
            }
        return d;
    }
};

}  // namespace testsupport
