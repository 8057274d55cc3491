#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/DrawCommand.h"

namespace engine {
class DrawList;
}

namespace engine::ui {

class Canvas;
class RectTransform;
class Shadow;

// Something a canvas draws in its element's rectangle: the base of Image and Text. Its colour is the
// game's; a button's colour-tint transition and a toggle's checkmark fade multiply into what is shown
// without touching it.
class Graphic : public Component {
  public:
    // Whether the pointer can hit this graphic (an overlay that must block input keeps it on).
    bool raycastTarget = true;

    Color color() const { return baseColor; }
    void SetColor(Color c) { baseColor = c; }
    // The transition's tint (white when none).
    Color stateTint() const { return tint; }
    void SetStateTint(Color c) { tint = c; }
    // An extra alpha factor (a toggle's checkmark fades with it).
    float fadeAlpha() const { return fade; }
    void SetFadeAlpha(float a) { fade = a; }
    // What is drawn: colour × tint, alpha also × fade.
    Color displayedColor() const {
        Color c = baseColor * tint;
        c.a *= fade;
        return c;
    }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // Whether the world point lies inside this graphic's rectangle.
    bool Raycast(Vector3 worldPoint) const;

    // Adds this graphic's draw commands in the given canvas layer.
    virtual void AddDraws(DrawList& list, int layer) = 0;

    // Outline and shadow effects on this object register here while they are enabled; each makes room
    // for itself when it is added, so an object first shown in play (a pool's copy) registers them
    // without allocating.
    void ExpectEffect() { effectList.reserve(effectList.capacity() + 1); }
    void AddEffect(Shadow* effect);
    void RemoveEffect(Shadow* effect);
    const std::vector<Shadow*>& effects() const { return effectList; }
    // The effects it is drawn with in `list`: those registered, or, in a list made ahead, every enabled
    // effect on its object (a hidden object's effects have not registered yet).
    const std::vector<Shadow*>& EffectsFor(const DrawList& list);

  protected:
    // The command of the element's box: pivot at its world position, world size, rotation, mirroring.
    DrawCommand BoxCommand(int layer) const;

  private:
    Color baseColor = Color::white();
    Color tint = Color::white();
    float fade = 1;
    std::vector<Shadow*> effectList;
    std::vector<Shadow*> aheadEffects;
    mutable RectTransform* rectCache = nullptr;
};

}  // namespace engine::ui
