#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

// One floor tile of the row; every tile object carries it.
class Tile : public engine::Component {
  public:
    // The size of one tile in the row's local units: width along the row, height, depth.
    static constexpr engine::Vector3 PixelSize{5.21f, 1.78f, 0.01f};

    // The cracked, orange-rimmed look laid over the tile while it shakes before a drop, so the coming drop
    // shows from the first frame and not only through the small early swing.
    engine::GameObject* dropWarning = nullptr;

    void ShowDropWarning(bool show);
    bool IsDropWarningShown() const;
};
