/*
 * Keeps the enabled canvases and orders them. DrawsBefore is the one rule behind both RankOf and
 * TopFirst, so drawing and top-first order agree.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine::ui {

void CanvasRegistry::Register(Canvas* c) {
    if (std::find(canvases.begin(), canvases.end(), c) == canvases.end()) canvases.push_back(c);
}

void CanvasRegistry::Unregister(Canvas* c) {
    canvases.erase(std::remove(canvases.begin(), canvases.end(), c), canvases.end());
}

bool CanvasRegistry::DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->creationIndex() < b->creationIndex();
}

// Counts the canvases drawn before c: with sort orders 0, 5 and 5, the ranks are 0, 1 and 2, the
// older 5 first.
int CanvasRegistry::RankOf(const Canvas* c) const {
    int rank = 0;
    for (const Canvas* other : canvases)
        if (other != c && DrawsBefore(other, c)) ++rank;
    return rank;
}

void CanvasRegistry::TopFirst(std::vector<Canvas*>& out) const {
    out.assign(canvases.begin(), canvases.end());
    // The arguments are swapped to reverse the order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return DrawsBefore(b, a); });
}

}  // namespace engine::ui
