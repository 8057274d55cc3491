#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
struct Sprite;
}

namespace ferrow {

// Puts the sprite made for the current locale on the image of its object, once, when it starts.
class LocalizedImage : public engine::Behaviour {
  public:
    struct SpriteInfo {
        std::string localeCode;
        const engine::Sprite* sprite = nullptr;
    };

    std::vector<SpriteInfo> sprites;

    void Start() override;
};

}  // namespace ferrow
