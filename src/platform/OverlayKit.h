#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextRun.h"

namespace engine {
class Scene;
class Transform;
namespace ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// What the desktop's service screens (house advertisement, leaderboard, notices) are built from, in
// reference pixels of the 1080 × 1920 view, in the game's colours.
class OverlayKit {
  public:
    static constexpr engine::Color Ink = engine::Color::Bytes(0x1c, 0x1d, 0x4f);
    static constexpr engine::Color Night = engine::Color::Bytes(0x10, 0x14, 0x3a);
    static constexpr engine::Color Ice = engine::Color::Bytes(0xd8, 0xf3, 0xff);
    static constexpr engine::Color Snow = engine::Color::Bytes(0xff, 0xff, 0xff);
    static constexpr engine::Color Gold = engine::Color::Bytes(0xff, 0xc8, 0x3d);

    static engine::ui::Canvas* Canvas(engine::Scene& scene, const std::string& name,
                                      engine::Transform* parent, int sortingOrder);
    // Pinned at `anchor` of the parent (pivot there too).
    static engine::ui::RectTransform* Element(engine::Scene& scene, const std::string& name,
                                              engine::Transform* parent, engine::Vector2 anchor,
                                              engine::Vector2 position, engine::Vector2 size);
    static engine::ui::RectTransform* Stretched(engine::Scene& scene, const std::string& name,
                                                engine::Transform* parent);
    // A picture (or, without a sprite name, a plain colour box); a raycast target blocks what lies below.
    static engine::ui::Image* Picture(engine::Scene& scene, engine::ui::RectTransform* rect,
                                      const char* sprite, engine::Color color, bool raycastTarget);
    static engine::ui::Text* Label(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                   int fontSize, engine::Color color,
                                   engine::TextAlign align = engine::TextAlign::MiddleCenter);
    // A coloured outline around a label (the look of the game's big numbers).
    static void AddOutline(engine::ui::Text* text, engine::Color color, float width);
    // A round button with an icon (ui_button_small under the icon).
    static engine::ui::Button* IconButton(engine::Scene& scene, const std::string& name,
                                          engine::Transform* parent, engine::Vector2 anchor,
                                          engine::Vector2 position, float size, const char* icon);
    // A pill button (ui_button) with a label.
    static engine::ui::Button* PillButton(engine::Scene& scene, const std::string& name,
                                          engine::Transform* parent, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size,
                                          engine::ui::Text** label);

    // The key's text in the game's locale; the English text when no table is loaded or the key is missing.
    static std::string Localized(const std::string& key, std::string_view english);
    // 1234567 as "1,234,567".
    static std::string Grouped(long long value);
};
