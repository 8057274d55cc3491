#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture in the element's rectangle, tinted by its colour; a plain colour rectangle without a sprite.
// Sliced: the sprite's 9-slice borders keep their size and the middle stretches. preserveAspect keeps a
// simple picture's proportions inside the rectangle (around the pivot).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced };

    const Sprite* sprite() const { return picture; }
    void SetSprite(const Sprite* s) { picture = s; }
    Type type() const { return imageType; }
    void SetType(Type t) { imageType = t; }
    bool preserveAspect = false;

    void AddDraws(DrawList& list, int layer) override;

  private:
    const Sprite* picture = nullptr;
    Type imageType = Type::Simple;
};

}  // namespace engine::ui
