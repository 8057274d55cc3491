#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextRun.h"
#include "engine/ui/AnimationClip.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
namespace ui {
class Animator;
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// What the screens and popups are built from, in reference pixels of the 1080 × 1920 view: localized
// labels, the game's buttons (a pressed and a disabled look copied to their contents, a little bounce
// when pressed and when shown again), the safe-area panel, the popup's dimmer and frosty panel.
// Elements are pinned at `anchor` of their parent, their pivot there too (as OverlayKit::Element).
class ScreenKit {
  public:
    // How a picture is cut for 9-slice drawing: its borders (fractions of the picture) and the size it is
    // drawn for, at which the borders have their intended width. A picture cut only at its sides keeps
    // its proportions by its height; others scale their borders evenly with the smaller ratio.
    struct Slice {
        float left, right, top, bottom;
        engine::Vector2 natural;
    };
    static constexpr Slice ButtonSlice{0.14f, 0.14f, 0, 0, {600, 160}};
    static constexpr Slice SmallButtonSlice{0.3f, 0.3f, 0.3f, 0.35f, {160, 160}};
    static constexpr Slice PanelSlice{0.22f, 0.22f, 0.13f, 0.16f, {900, 1100}};
    static constexpr Slice TopBarSlice{0.07f, 0.07f, 0, 0, {1080, 200}};
    static constexpr Slice SkillBarSlice{0.07f, 0.07f, 0, 0, {1080, 320}};
    static constexpr Slice PillSlice{0.16f, 0.16f, 0, 0, {320, 100}};

    static constexpr engine::Color Berry = engine::Color::Bytes(0xe8, 0x45, 0x6e);
    static constexpr engine::Color Sky = engine::Color::Bytes(0xaa, 0xe6, 0xff);

    // A panel filling the safe area of its canvas: everything a screen lays out goes under it.
    static engine::ui::RectTransform* SafePanel(engine::Scene& scene, engine::Transform* canvas);
    // A label showing the text of `key` in the game's locale.
    static engine::ui::Text* Localized(engine::Scene& scene, const std::string& name,
                                       engine::Transform* parent, const char* key, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size, int fontSize,
                                       engine::Color color,
                                       engine::TextAlign align = engine::TextAlign::MiddleCenter);
    // A picture (a 9-slice one when `slice` names the borders: left, right, top, bottom fractions).
    static engine::ui::Image* Picture(engine::Scene& scene, const std::string& name,
                                      engine::Transform* parent, const char* sprite, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size,
                                      const Slice* slice = nullptr);
    // A button on a picture; its contents are added under it afterwards.
    static engine::ui::Button* Button(engine::Scene& scene, const std::string& name,
                                      engine::Transform* parent, const char* sprite, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size,
                                      const Slice* slice = nullptr);
    // A pill button (ui_button) with an optional icon at the left and a localized label.
    static engine::ui::Button* PillButton(engine::Scene& scene, const std::string& name,
                                          engine::Transform* parent, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size, const char* icon,
                                          const char* key, int fontSize);
    // A square button (ui_button_small) with an icon.
    static engine::ui::Button* IconButton(engine::Scene& scene, const std::string& name,
                                          engine::Transform* parent, engine::Vector2 anchor,
                                          engine::Vector2 position, float size, const char* icon);
    // Gives a button a gentle, endless pulse instead of the press bounce.
    static void Pulse(engine::ui::Button* button);
    // An animator that plays the clip once, on the real clock, from its start each time it is rebound
    // (a marker's or a banner's arrival), and rests at the clip's end until then.
    static engine::ui::Animator* Arrival(engine::GameObject* object, engine::ui::AnimationClip clip);

    // A popup's own canvas, its dimmer over the whole view (the popup's background object, which also
    // keeps the pointer from what lies behind) and its frosty panel, centred in the safe area, with the
    // popup's title at the top. The caller adds the popup component, wires it and hides the canvas.
    struct PopupParts {
        engine::ui::Canvas* canvas = nullptr;
        engine::GameObject* background = nullptr;
        engine::ui::RectTransform* panel = nullptr;
    };
    static PopupParts Popup(engine::Scene& scene, const std::string& name, engine::Vector2 panelSize,
                            const char* titleKey);
};
