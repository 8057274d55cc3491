/*
 * Makes the basic UI objects: canvases, pinned or stretched elements, and labels. Each new object
 * is created with a RectTransform from the start, and MakeText builds on MakeElement, so labels
 * follow the same placing rules as other pinned elements.
 */
#include "scenes/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::ui::RectTransform;

namespace uikit {

engine::ui::Canvas* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                               engine::Transform* parent) {
    // With the default null parent the canvas is created without one.
    auto* canvas = scene.CreateObjectWith<RectTransform>(name, parent)->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* MakeElement(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = scene.CreateObjectWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    // With both anchors on one point the size delta is the element's full size. The pivot on the
    // same point makes the position an offset between matching points: anchor {1, 1} with position
    // {-36, -36} puts the top right corner 36 inside the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* MakeStretched(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
    auto* rt = scene.CreateObjectWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    // The anchors span the whole parent, so the size delta is what is added to the parent's size;
    // zero fills it exactly, also after the parent is resized.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

engine::ui::Text* MakeText(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, int fontSize,
                           engine::Color color, bool bold) {
    RectTransform* rt = MakeElement(scene, name, parent, anchor, position, size);
    auto* text = rt->gameObject()->AddComponent<engine::ui::Text>();
    text->SetFont(bold ? "bold" : "regular");
    text->SetFontSize(fontSize);
    text->SetColor(color);
    // A label does not take the pointer, so a tap reaches what lies beneath it. A label meant to
    // be tapped must switch this on again.
    text->raycastTarget = false;
    return text;
}

void AddOutline(engine::ui::Text* text, engine::Color color, float width) {
    // Each call adds another Outline, so call this once for a label.
    auto* outline = text->gameObject()->AddComponent<engine::ui::Outline>();
    outline->SetEffectColor(color);
    outline->SetEffectDistance({width, width});
}

}  // namespace uikit
