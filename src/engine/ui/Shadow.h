#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawCommand.h"

namespace engine {
class DrawList;
struct TextRun;
}  // namespace engine

namespace engine::ui {

class Graphic;

// A drop shadow under the graphic on the same object: a text label draws it through its text run, an
// image as an offset copy of itself in the effect colour. Distances are in reference pixels, y up.
class Shadow : public Component {
  public:
    Color effectColor() const { return colour; }
    void SetEffectColor(Color c) { colour = c; }
    Vector2 effectDistance() const { return distance; }
    void SetEffectDistance(Vector2 d) { distance = d; }
    // The effect fades with the graphic's own alpha.
    bool useGraphicAlpha = true;

    // The effect colour as drawn under a graphic of that displayed alpha.
    Color DrawnColor(float graphicAlpha) const {
        return useGraphicAlpha ? colour.WithAlpha(colour.a * graphicAlpha) : colour;
    }
    virtual void ApplyToText(TextRun& run, float graphicAlpha) const;
    // Adds the copies of an image's command that make the effect (drawn before the image itself).
    virtual void AddImageCopies(DrawList& list, const DrawCommand& image, float pixelsToWorld) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AddCopy(DrawList& list, const DrawCommand& image, Vector2 offsetWorld) const;

  private:
    Color colour{0, 0, 0, 0.5f};
    Vector2 distance{1, -1};
    Graphic* target = nullptr;
};

}  // namespace engine::ui
