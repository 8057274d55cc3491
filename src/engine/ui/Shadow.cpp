/*
 * Registers the effect with the graphic on its object while enabled, and supplies the offset and
 * colour with which that graphic's text or image is drawn again.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRun.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Shadow::Awake() {
    if (auto* graphic = GetComponent<Graphic>()) graphic->ExpectEffect();
}

void Shadow::OnEnable() {
    target = GetComponent<Graphic>();
    if (target) target->AddEffect(this);
}

void Shadow::OnDisable() {
    // Uses the graphic remembered in OnEnable, so the effect leaves the same list it joined.
    if (target) target->RemoveEffect(this);
    target = nullptr;
}

void Shadow::ApplyToText(TextRun& run, float graphicAlpha) const {
    run.shadowOffset = distance;
    run.shadowColor = DrawnColor(graphicAlpha);
}

void Shadow::AddImageCopies(DrawList& list, const DrawCommand& image, float pixelsToWorld) const {
    AddCopy(list, image, distance * pixelsToWorld);
}

void Shadow::AddCopy(DrawList& list, const DrawCommand& image, Vector2 offsetWorld) const {
    DrawCommand copy = image;
    copy.position.x += offsetWorld.x;
    copy.position.y += offsetWorld.y;
    // The effect colour replaces the image's, and only the image's alpha carries over: 0.5 under
    // an image at 0.5 gives 0.25.
    copy.color = DrawnColor(image.color.a);
    if (copy.color.a > 0) list.Add(copy);
}

}  // namespace engine::ui
