#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine::ui {

class Canvas;

// The scene's live canvases and their stacking: by sort order, and in creation order among equal orders.
class CanvasRegistry : public SceneSystem {
  public:
    explicit CanvasRegistry(Scene& scene) : SceneSystem(scene) { canvases.reserve(32); }

    void Register(Canvas* c);
    void Unregister(Canvas* c);
    const std::vector<Canvas*>& all() const { return canvases; }
    // 0 for the canvas drawn first; every live canvas has its own rank.
    int RankOf(const Canvas* c) const;
    // The live canvases, the one drawn on top first (reuses `out`).
    void TopFirst(std::vector<Canvas*>& out) const;
    std::uint32_t NextCreationIndex() { return nextIndex++; }

    static bool DrawsBefore(const Canvas* a, const Canvas* b);

  private:
    std::vector<Canvas*> canvases;
    std::uint32_t nextIndex = 0;
};

}  // namespace engine::ui
