#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine::ui {
class Button;
class Graphic;
class Shadow;
}  // namespace engine::ui

// Makes everything inside a button follow the brightness of the button's own picture, so a pressed or
// disabled button dims its icon, label and their shadows with it. The brightness is read from the
// colour the button's transition leaves on its picture (the picture's state tint, which only the
// transition writes), and every graphic is rewritten from the colour it had at creation: the dimming
// is applied once, never on top of the previous frame's.
class ButtonColorCopyToChildren : public engine::Behaviour {
  public:
    engine::ui::Graphic* buttonImage = nullptr;
    engine::ui::Button* button = nullptr;
    std::vector<engine::ui::Graphic*> currentGraphics;
    std::vector<engine::ui::Shadow*> currentShadows;
    // The graphics' colours, then the shadows' effect colours, as they were at creation.
    std::vector<engine::Color> originColors;

    void LateUpdate() override;

  protected:
    void Awake() override;

  private:
    void Collect(engine::GameObject* object);
};
