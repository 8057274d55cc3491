#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Owns every Sprite the game uses; the pointers it hands out live until the program ends.
class SpriteLibrary {
  public:
    // The sprite of that asset name and size (one per distinct pair).
    static const Sprite* Get(const std::string& name, Vector2 size);
    static const Sprite* GetSliced(const std::string& name, Vector2 size, float left, float right, float top,
                                   float bottom);
    static const std::vector<std::unique_ptr<Sprite>>& all();
};

}  // namespace engine
