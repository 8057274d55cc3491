#pragma once
// Where a window's title sits against its panel's snow cap: the panel is the "Panel" picture (9-slice, its
// top border the cap with its icicles), the title the "Title" label on it.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testsupport {

inline const engine::GameObject* Named(const engine::GameObject* root, const char* name) {
    if (root->name() == name) return root;
    const engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (const engine::GameObject* found = Named(t->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

// Reference pixels between the bottom of the panel's cap and the top of its title's letters (a line of
// them, centred in the label's box, reaches about 0.55 of the font size above its middle); negative: the
// icicles cut into the title. A large negative number when there is no such panel or title.
inline float TitleClearance(const engine::GameObject* window) {
    const engine::GameObject* panel = Named(window, "Panel");
    const engine::GameObject* title = panel ? Named(panel, "Title") : nullptr;
    const auto* image = panel ? panel->GetComponent<engine::ui::Image>() : nullptr;
    if (!title || !image || !image->sprite()) return -1e9f;
    const auto* panelRect = panel->transformAs<engine::ui::RectTransform>();
    std::array<engine::Vector3, 4> p, q;
    panelRect->GetWorldCorners(p);
    title->transformAs<engine::ui::RectTransform>()->GetWorldCorners(q);
    const float perPixel = (p[1].y - p[0].y) / panelRect->rect().height;
    const float cap = image->sprite()->borderTop * image->sprite()->size.y;
    const float middle = (p[1].y - (q[1].y + q[0].y) / 2) / perPixel;
    return middle - 0.55f * static_cast<float>(title->GetComponent<engine::ui::Text>()->fontSize()) - cap;
}

}  // namespace testsupport
