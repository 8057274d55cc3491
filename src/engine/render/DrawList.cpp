/*
 * Puts the commands in drawing order; the sequence settles ties, since std::sort does not keep
 * equal elements in their order.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Sort() {
    std::sort(commands.begin(), commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
