/*
 * Assembles the pieces of screens and popups as small trees of scene objects, on top of the
 * plainer elements of OverlayKit. Pictures and localized labels are the leaves; a button is a
 * picture that takes the pointer, with colours and a press animation added, and the pill and icon
 * buttons put their contents under it. A popup nests a panel in the safe area of its own canvas.
 * No state is kept here: what is built lives in the scene, and callers get pointers to wire up.
 * Pulse must come after Button, whose animator and press handler it alters.
 */
#include "scenes/ScreenKit.h"

#include <algorithm>

#include "data/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"
#include "screens/AnimatorResetOnEnable.h"
#include "screens/ButtonColorCopyToChildren.h"
#include "screens/PopupMotion.h"
#include "screens/SafeAreaController.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::ui::AnimationClip;
using engine::ui::RectTransform;

namespace {
// Light faces dim clearly when pressed and turn a cool grey when they cannot be used.
engine::ui::ColorBlock ButtonColors() {
    // Only these three states are set; the rest of the block keeps its defaults.
    engine::ui::ColorBlock c;
    c.highlightedColor = Color::Bytes(250, 250, 255);
    c.pressedColor = Color::Bytes(205, 210, 225);
    c.disabledColor = Color::Bytes(150, 156, 178);
    return c;
}

// A quick squash and spring back; not looping, so it rests at scale 1.
AnimationClip Bounce() {
    // The scale starts at 0.93, overshoots to 1.04 at 0.12 s and ends at 1 at 0.24 s. The last key
    // must stay at the clip's length, since Button evaluates the clip there to get the resting
    // size.
    AnimationClip clip;
    clip.length = 0.24f;
    clip.loop = false;
    clip.curves.push_back({AnimationClip::Property::LocalScale,
                           {{0, {0.93f, 0.93f, 1}}, {0.12f, {1.04f, 1.04f, 1}}, {0.24f, Vector3::one()}}});
    return clip;
}
}  // namespace

RectTransform* ScreenKit::SafePanel(engine::Scene& scene, engine::Transform* canvas) {
    RectTransform* panel = OverlayKit::Stretched(scene, "SafeArea", canvas);
    panel->gameObject()->AddComponent<SafeAreaController>();
    return panel;
}

engine::ui::Text* ScreenKit::Localized(engine::Scene& scene, const std::string& name,
                                       engine::Transform* parent, const char* key, Vector2 anchor,
                                       Vector2 position, Vector2 size, int fontSize, Color color,
                                       engine::TextAlign align) {
    engine::ui::Text* text =
        OverlayKit::Label(scene, name, parent, anchor, position, size, fontSize, color, align);
    // The label is created without a text of its own; this component holds the key from which it
    // is filled.
    text->gameObject()->AddComponent<ferrow::LocalizedText>()->key = key;
    return text;
}

engine::ui::Image* ScreenKit::Picture(engine::Scene& scene, const std::string& name,
                                      engine::Transform* parent, const char* sprite, Vector2 anchor,
                                      Vector2 position, Vector2 size, const Slice* slice) {
    RectTransform* rt = OverlayKit::Element(scene, name, parent, anchor, position, size);
    auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
    if (slice) {
        Vector2 n = slice->natural;
        // Scale from the natural size to the drawn one. A pill (320 x 100) drawn at 780 x 112 has
        // no top or bottom border, so k = 112 / 100 = 1.12; a panel (900 x 1100) drawn at 920 x
        // 1300 takes the smaller of 1.02 and 1.18.
        float k = slice->top == 0 && slice->bottom == 0 ? size.y / n.y : std::min(size.x / n.x, size.y / n.y);
        // The sprite is requested at its scaled natural size, not at the element's: the pill above
        // is 358.4 x 112, with side borders of about 57, and slicing stretches its middle to 780.
        image->SetSprite(engine::SpriteLibrary::GetSliced(sprite, n * k, slice->left, slice->right,
                                                          slice->top, slice->bottom));
        image->SetType(engine::ui::Image::Type::Sliced);
    } else {
        image->SetSprite(engine::SpriteLibrary::Get(sprite, size));
    }
    // Pictures let the pointer through, so an icon lying on a button does not take the press from
    // it.
    image->raycastTarget = false;
    return image;
}

engine::ui::Button* ScreenKit::Button(engine::Scene& scene, const std::string& name,
                                      engine::Transform* parent, const char* sprite, Vector2 anchor,
                                      Vector2 position, Vector2 size, const Slice* slice) {
    engine::ui::Image* face = Picture(scene, name, parent, sprite, anchor, position, size, slice);
    // Picture switched this off; the face is the part of the button that has to receive the press.
    face->raycastTarget = true;
    engine::GameObject* o = face->gameObject();
    auto* button = o->AddComponent<engine::ui::Button>();
    button->SetColors(ButtonColors());
    o->AddComponent<ButtonColorCopyToChildren>();
    auto* animator = o->AddComponent<engine::ui::Animator>();
    AnimationClip bounce = Bounce();
    animator->SetClip(bounce);
    animator->Evaluate(bounce.length);  // at rest until shown or pressed
    o->AddComponent<ferrow::AnimatorResetOnEnable>();
    // The animator doubles as the handler's key, by which Pulse can remove it again.
    button->onPress.Add(animator, [animator] { animator->Rebind(); });
    return button;
}

engine::ui::Button* ScreenKit::PillButton(engine::Scene& scene, const std::string& name,
                                          engine::Transform* parent, Vector2 anchor, Vector2 position,
                                          Vector2 size, const char* icon, const char* key, int fontSize) {
    engine::ui::Button* button =
        Button(scene, name, parent, "ui_button", anchor, position, size, &ButtonSlice);
    engine::Transform* t = button->transform();
    // The face spans the upper 89 % of the picture; the lip shows below it.
    const float faceMiddle = size.y * 0.055f;
    // Icon and label are pinned by their left edges. At 640 x 170 the icon is 85 wide and starts
    // at 51, so the label starts at 136 and gets 640 - 136 - 36 = 468. Without an icon the label
    // keeps 36 free on both sides.
    float iconSize = size.y * 0.5f;
    float labelLeft = 36;
    if (icon) {
        Picture(scene, "Icon", t, icon, {0, 0.5f}, {size.y * 0.3f, faceMiddle}, {iconSize, iconSize});
        labelLeft = size.y * 0.3f + iconSize;
    }
    float width = size.x - labelLeft - 36;
    Localized(scene, "Label", t, key, {0, 0.5f}, {labelLeft, faceMiddle}, {width, size.y * 0.7f}, fontSize,
              OverlayKit::Ink);
    return button;
}

engine::ui::Button* ScreenKit::IconButton(engine::Scene& scene, const std::string& name,
                                          engine::Transform* parent, Vector2 anchor, Vector2 position,
                                          float size, const char* icon) {
    // The icon takes 60 % of the side and sits 4 % above the centre: for a size of 150, 90 across
    // and 6 up.
    engine::ui::Button* button =
        Button(scene, name, parent, "ui_button_small", anchor, position, {size, size}, &SmallButtonSlice);
    Picture(scene, "Icon", button->transform(), icon, {0.5f, 0.5f}, {0, size * 0.04f},
            {size * 0.6f, size * 0.6f});
    return button;
}

engine::ui::Animator* ScreenKit::Arrival(engine::GameObject* object, AnimationClip clip) {
    auto* animator = object->AddComponent<engine::ui::Animator>();
    animator->useUnscaledTime = true;
    // Read before the clip is moved into the animator.
    const float length = clip.length;
    animator->SetClip(std::move(clip));
    animator->Evaluate(length);
    return animator;
}

void ScreenKit::Pulse(engine::ui::Button* button) {
    // The animator is used unchecked, so the button must be one that Button made.
    auto* animator = button->gameObject()->GetComponent<engine::ui::Animator>();
    animator->SetClip(AnimationClip::Pulse(1.6f, 1.04f));
    // Without this, each press would restart the pulse from its beginning.
    button->onPress.Remove(animator);
}

ScreenKit::PopupParts ScreenKit::Popup(engine::Scene& scene, const std::string& name, Vector2 panelSize,
                                       const char* titleKey) {
    PopupParts parts;
    parts.canvas = OverlayKit::Canvas(scene, name + "Canvas", nullptr, 0);
    // The dimmer hangs directly under the canvas, not under the safe area, so it also covers the
    // margins that the panel keeps clear of.
    RectTransform* dimmer = OverlayKit::Stretched(scene, "Background", parts.canvas->transform());
    OverlayKit::Picture(scene, dimmer, nullptr, OverlayKit::Night.WithAlpha(0.72f), true);
    parts.background = dimmer->gameObject();
    RectTransform* safe = SafePanel(scene, parts.canvas->transform());
    parts.panel = Picture(scene, "Panel", safe, "ui_panel", {0.5f, 0.5f}, {0, 0}, panelSize, &PanelSlice)
                      ->rectTransform();
    auto* motion = parts.canvas->gameObject()->AddComponent<PopupMotion>();
    motion->canvas = parts.canvas;
    motion->panel = parts.panel;
    // The dimmer needs its picture by now, as this looks up the graphic on that object.
    motion->dimmer = dimmer->gameObject()->GetComponent<engine::ui::Graphic>();
    // Below the panel's snow cap.
    Localized(scene, "Title", parts.panel, titleKey, {0.5f, 1}, {0, -158}, {panelSize.x - 120, 110}, 80,
              OverlayKit::Ink);
    return parts;
}
