#pragma once
#include "engine/ui/Shadow.h"

namespace engine::ui {

// An outline around the graphic on the same object: a text label draws it through its text run (its
// width is the larger of the effect distance's two parts), an image as four offset copies of itself.
class Outline : public Shadow {
  public:
    void ApplyToText(TextRun& run, float graphicAlpha) const override;
    void AddImageCopies(DrawList& list, const DrawCommand& image, float pixelsToWorld) const override;
};

}  // namespace engine::ui
