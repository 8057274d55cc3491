/*
 * Builds the common pieces of the overlay screens in code. Element creates a placed rectangle,
 * Picture and Label put an image or a text on one, and the two button builders combine these. The
 * functions keep no state of their own: each returns the new component or rectangle for the caller
 * to adjust. Localized and Grouped prepare the texts shown in them.
 */
#include "platform/OverlayKit.h"

#include "data/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::ui::RectTransform;

engine::ui::Canvas* OverlayKit::Canvas(engine::Scene& scene, const std::string& name,
                                       engine::Transform* parent, int sortingOrder) {
    auto* canvas = scene.CreateObjectWith<RectTransform>(name, parent)->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* OverlayKit::Element(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = scene.CreateObjectWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    // Anchor and pivot are the same point, so `position` is the distance between matching points
    // of parent and element. With anchor {0.5, 0} and position {0, 8}, the element is centred and
    // its bottom edge lies 8 above the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* OverlayKit::Stretched(engine::Scene& scene, const std::string& name,
                                     engine::Transform* parent) {
    auto* rt = scene.CreateObjectWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    // Anchored to opposite corners, the rectangle follows its parent's size; the size delta is
    // then only the difference from it, and zero fills the parent exactly.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

engine::ui::Image* OverlayKit::Picture(engine::Scene&, RectTransform* rect, const char* sprite,
                                       engine::Color color, bool raycastTarget) {
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    // The sprite is fetched for the rectangle's size delta, so the size must be set before this
    // call; a rectangle from Stretched has a delta of zero. A null `sprite` leaves the image for
    // the caller to fill, as when a sliced sprite is wanted.
    if (sprite) image->SetSprite(engine::SpriteLibrary::Get(sprite, rect->sizeDelta()));
    image->SetColor(color);
    image->raycastTarget = raycastTarget;
    return image;
}

engine::ui::Text* OverlayKit::Label(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                    int fontSize, engine::Color color, engine::TextAlign align) {
    RectTransform* rt = Element(scene, name, parent, anchor, position, size);
    auto* text = rt->gameObject()->AddComponent<engine::ui::Text>();
    text->SetFont("bold");
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(align);
    // Text does not take the pointer, so a press on a button's label reaches the button's picture
    // beneath it.
    text->raycastTarget = false;
    return text;
}

void OverlayKit::AddOutline(engine::ui::Text* text, engine::Color color, float width) {
    auto* outline = text->gameObject()->AddComponent<engine::ui::Outline>();
    outline->SetEffectColor(color);
    outline->SetEffectDistance({width, width});
}

engine::ui::Button* OverlayKit::IconButton(engine::Scene& scene, const std::string& name,
                                           engine::Transform* parent, engine::Vector2 anchor,
                                           engine::Vector2 position, float size, const char* icon) {
    RectTransform* rt = Element(scene, name, parent, anchor, position, {size, size});
    // This picture is the part that takes the pointer; the icon above it does not.
    Picture(scene, rt, "ui_button_small", Snow, true);
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    // The icon takes 62% of the button and sits 4 above its centre: a button of size 100 gets an
    // icon of 62.
    RectTransform* glyph = Element(scene, "Icon", rt, {0.5f, 0.5f}, {0, 4}, {size * 0.62f, size * 0.62f});
    Picture(scene, glyph, icon, Snow, false);
    return button;
}

engine::ui::Button* OverlayKit::PillButton(engine::Scene& scene, const std::string& name,
                                           engine::Transform* parent, engine::Vector2 anchor,
                                           engine::Vector2 position, engine::Vector2 size,
                                           engine::ui::Text** label) {
    RectTransform* rt = Element(scene, name, parent, anchor, position, size);
    auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
    // Cut at 14% from the left and right ends only, so the round ends keep their shape while the
    // middle stretches to the width asked for.
    image->SetSprite(engine::SpriteLibrary::GetSliced("ui_button", size, 0.14f, 0.14f, 0, 0));
    image->SetType(engine::ui::Image::Type::Sliced);
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    // The label is 40 smaller than the button each way, so a 400 × 140 button leaves 360 × 100 for
    // text; both sides must be larger than 40. It is created without text.
    engine::ui::Text* text =
        Label(scene, "Label", rt, {0.5f, 0.5f}, {0, 8}, {size.x - 40, size.y - 40}, 52, Ink);
    // `label` may be null when the caller does not need the text; otherwise it receives the
    // pointer through which the wording is set.
    if (label) *label = text;
    return button;
}

std::string OverlayKit::Localized(const std::string& key, std::string_view english) {
    // The English text is used both when no localization manager is live yet and when the manager
    // answers with its missing-text marker, so that marker does not reach the screen.
    if (const ferrow::LocalizationManager* texts = ferrow::LocalizationManager::Live()) {
        std::string value = texts->GetLocalizedValue(key);
        if (value != ferrow::LocalizationManager::missingTextString) return value;
    }
    return std::string(english);
}

std::string OverlayKit::Grouped(long long value) {
    // Digits are grouped in threes, so 1234567 becomes 1,234,567; the final 0 of the pattern makes
    // zero show as "0" instead of nothing.
    return engine::Format("{0:#,##0}", value);
}
