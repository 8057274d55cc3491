#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace ferrow {

// Shows the one object made for the current locale (a Korean and an English title picture, say) and
// hides the others, once, when it starts.
class LocalizedObject : public engine::Behaviour {
  public:
    struct ObjectInfo {
        std::string localeCode;
        engine::GameObject* obj = nullptr;
    };

    std::vector<ObjectInfo> objects;

    void Start() override;
};

}  // namespace ferrow
