#pragma once
// Draw commands as the tests of a renderer write them: a kind, where its pivot lies, its size and colour.
#include "engine/render/DrawCommand.h"

namespace testsupport {

inline engine::DrawCommand Command(engine::DrawCommand::Kind kind, engine::Vector3 at, engine::Vector2 size,
                                   engine::Color color) {
    engine::DrawCommand c;
    c.kind = kind;
    c.position = at;
    c.size = size;
    c.color = color;
    return c;
}

}  // namespace testsupport
