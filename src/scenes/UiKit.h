#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Scene;
class Transform;
namespace ui {
class Canvas;
class RectTransform;
class Text;
class Image;
class Button;
}  // namespace ui
}  // namespace engine

// Small helpers that make the game's UI elements in code, in reference pixels of the 1080 × 1920 view.
namespace uikit {

engine::ui::Canvas* MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                               engine::Transform* parent = nullptr);
// An element pinned at `anchor` of its parent (both anchors there, pivot the same point unless given).
engine::ui::RectTransform* MakeElement(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// An element that fills its parent.
engine::ui::RectTransform* MakeStretched(engine::Scene& scene, const std::string& name, engine::Transform* parent);
engine::ui::Text* MakeText(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, int fontSize,
                           engine::Color color, bool bold = true);
// A dark outline under a label, the look of the game's big numbers.
void AddOutline(engine::ui::Text* text, engine::Color color, float width);

}  // namespace uikit
