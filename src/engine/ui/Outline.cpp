/*
 * Overrides how the shadow base draws, using the same distance and colour as a text outline width
 * or as four image copies.
 */
#include "engine/ui/Outline.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRun.h"

namespace engine::ui {

void Outline::ApplyToText(TextRun& run, float graphicAlpha) const {
    Vector2 d = effectDistance();
    // The sign is dropped: a distance of (2, -3) gives width 3.
    run.outlineWidth = std::max(std::fabs(d.x), std::fabs(d.y));
    run.outlineColor = DrawnColor(graphicAlpha);
}

void Outline::AddImageCopies(DrawList& list, const DrawCommand& image, float pixelsToWorld) const {
    Vector2 d = effectDistance() * pixelsToWorld;
    // One copy goes to each diagonal.
    AddCopy(list, image, {d.x, d.y});
    AddCopy(list, image, {d.x, -d.y});
    AddCopy(list, image, {-d.x, d.y});
    AddCopy(list, image, {-d.x, -d.y});
}

}  // namespace engine::ui
