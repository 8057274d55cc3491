#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRun.h"

namespace engine {

// One thing to draw this frame, in world units. Layer 0 is the world; canvases draw in later layers by
// their sort order. Within a layer, lower `order` first, then the order of adding.
struct DrawCommand {
    enum class Kind : std::uint8_t { Sprite, Text, Rect };
    Kind kind = Kind::Sprite;
    const Sprite* sprite = nullptr;  // Sprite
    const TextRun* text = nullptr;   // Text
    Vector3 position;                // world position of the pivot
    Vector2 size;                    // world size of the box
    Vector2 pivot{0.5f, 0.5f};       // where `position` lies in the box (0,0 bottom left)
    float rotation = 0;              // degrees about z, counter-clockwise
    bool flipX = false, flipY = false;
    Color color = Color::white();
    // A 9-slice picture (a UI image): the sprite's borders keep their size (border fraction × sprite size ×
    // sliceScale, in world units) and only the middle stretches to fill `size`.
    bool sliced = false;
    Vector2 sliceScale{1, 1};
    int layer = 0;
    int order = 0;
    bool pose = false;  // made ahead for a pose an animation passes through, not the picture at rest
    // From a canvas shown seldom (an advertisement): its pictures are made when it shows, and a next start
    // does not make them ahead.
    bool seldom = false;
    std::uint32_t sequence = 0;  // set by DrawList::Add
};

}  // namespace engine
