/*
 * Gives canvas elements their shared behaviour: finding the rect and canvas, the hit test, the
 * list of effects, and the draw command for the element's box. Shadow components add and remove
 * themselves in the effect list, and a subclass's AddDraws starts from BoxCommand and then asks
 * EffectsFor what to draw with it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    // Only a found transform is cached; a null result is looked up again on the next call.
    if (!rectCache && gameObject()) rectCache = gameObject()->transformAs<RectTransform>();
    return rectCache;
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::Raycast(Vector3 worldPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

void Graphic::AddEffect(Shadow* effect) {
    if (std::find(effectList.begin(), effectList.end(), effect) == effectList.end())
        effectList.push_back(effect);
}

void Graphic::RemoveEffect(Shadow* effect) {
    effectList.erase(std::remove(effectList.begin(), effectList.end(), effect), effectList.end());
}

const std::vector<Shadow*>& Graphic::EffectsFor(const DrawList& list) {
    // The scan reuses one member vector, so the returned reference holds only until the next ahead
    // call on this graphic.
    if (!list.ahead()) return effectList;
    aheadEffects.clear();
    for (const auto& c : gameObject()->components())
        if (auto* effect = dynamic_cast<Shadow*>(c.get()); effect && effect->enabled())
            aheadEffects.push_back(effect);
    return aheadEffects;
}

// Dereferences the rect transform unchecked, so callers test rectTransform() first, as
// Image::AddDraws does.
DrawCommand Graphic::BoxCommand(int layer) const {
    const RectTransform* rt = rectTransform();
    const RectTransform::Rect& r = rt->rect();
    Vector3 scale = rt->lossyScale();
    DrawCommand c;
    // The pivot is the transform's origin, so the box is placed by the pivot at the world position.
    c.position = rt->position();
    // Size stays positive and mirroring goes into the flip flags: width 100 at scale -2 gives 200
    // with flipX set.
    c.size = {r.width * std::fabs(scale.x), r.height * std::fabs(scale.y)};
    c.pivot = rt->pivot();
    c.rotation = rt->rotation().zDegrees();
    c.flipX = scale.x < 0;
    c.flipY = scale.y < 0;
    c.color = displayedColor();
    c.layer = layer;
    return c;
}

}  // namespace engine::ui
