/*
 * Collects the graphics and shadows inside a button once, in Awake, and keeps their colours;
 * LateUpdate then rewrites each of them from those kept colours. The lists are not refreshed, so a
 * child added or switched on later is not dimmed, and one that is destroyed must not stay in them.
 */
#include "screens/ButtonColorCopyToChildren.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

using engine::Color;

void ButtonColorCopyToChildren::Awake() {
    button = GetComponent<engine::ui::Button>();
    buttonImage = button ? button->targetGraphic() : nullptr;
    Collect(gameObject());
    // With no graphics the colour list stays empty, which LateUpdate takes as nothing to do.
    if (currentGraphics.empty()) return;
    originColors.reserve(currentGraphics.size() + currentShadows.size());
    // Graphics first, then shadows: LateUpdate finds the colours by this order.
    for (const engine::ui::Graphic* g : currentGraphics) originColors.push_back(g->color());
    for (const engine::ui::Shadow* s : currentShadows) originColors.push_back(s->effectColor());
}

// The button's own object and the descendants switched on below it: a button built inside a popup that
// starts hidden still finds its contents, but not a part that is itself switched off.
void ButtonColorCopyToChildren::Collect(engine::GameObject* object) {
    for (const auto& c : object->components()) {
        if (auto* g = dynamic_cast<engine::ui::Graphic*>(c.get())) currentGraphics.push_back(g);
        if (auto* s = dynamic_cast<engine::ui::Shadow*>(c.get())) currentShadows.push_back(s);
    }
    engine::Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        if (child->activeSelf()) Collect(child);
    }
}

void ButtonColorCopyToChildren::LateUpdate() {
    if (!button || !buttonImage || originColors.empty()) return;
    Color c = buttonImage->stateTint();
    // The weights add up to 1, so a white tint gives 1 and leaves the colours as they were. A grey
    // tint of 0.5 turns a red of 0.8 into 0.4; alpha is kept.
    float b = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto dimmed = [b](Color origin) { return Color{origin.r * b, origin.g * b, origin.b * b, origin.a}; };
    size_t n = currentGraphics.size();
    for (size_t i = 0; i < n; ++i) currentGraphics[i]->SetColor(dimmed(originColors[i]));
    // Shadow colours follow the n graphics: with three graphics, shadow 0 uses entry 3.
    for (size_t j = 0; j < currentShadows.size(); ++j)
        currentShadows[j]->SetEffectColor(dimmed(originColors[n + j]));
}
