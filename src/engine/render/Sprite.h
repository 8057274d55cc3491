#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

// A picture to draw: the SVG asset assets/sprites/<name>.svg shown at `size` (world units for world
// sprites, reference pixels for UI images) around its pivot. Backends rasterise it once at the size the
// window needs. Sprites are owned by the SpriteLibrary; everyone else holds `const Sprite*`.
struct Sprite {
    std::string name;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    // 9-slice borders as fractions of the picture (left, right, top, bottom); all 0 for a plain picture.
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;

    bool sliced() const { return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0; }
};

}  // namespace engine
