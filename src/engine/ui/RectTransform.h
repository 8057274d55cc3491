#pragma once
#include <array>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine::ui {

// The transform of a UI element: a rectangle laid out inside its parent's rectangle by anchors, pivot,
// anchored position and size delta, in the parent's units (reference pixels under a canvas).
//
// The anchors are fractions of the parent rect; anchorMin == anchorMax pins the element to one point of
// the parent, different anchors stretch it with the parent. The element's size is the anchors' span plus
// sizeDelta; its pivot (fractions of its own rect) sits at the anchor reference point plus
// anchoredPosition. The local position of the transform follows the layout whenever any of these or the
// parent's rect changes. Moving the transform directly (SetPosition, or a reparent that keeps the world
// position) moves the anchored position with it, so the two never disagree. Without a rect parent the
// element's reference point is the parent's origin.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };

    // A rectangle in the element's own space (origin at the pivot).
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        float xMin() const { return x; }
        float yMin() const { return y; }
        float xMax() const { return x + width; }
        float yMax() const { return y + height; }
        Vector2 min() const { return {x, y}; }
        Vector2 max() const { return {x + width, y + height}; }
        Vector2 size() const { return {width, height}; }
        Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
        bool Contains(Vector2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
        bool operator==(const Rect&) const = default;
    };

    explicit RectTransform(GameObject* owner) : Transform(owner) {}

    Vector2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivotPoint; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return delta; }
    void SetSizeDelta(Vector2 v);
    // The corners' offsets from their anchors (lower left, upper right).
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Makes the element that wide or high, keeping its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The laid-out rectangle in the element's own space.
    const Rect& rect() const { return laidOut; }
    // World positions of the corners: lower left, upper left, upper right, lower right.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // Whether a world point lies inside the rectangle (seen along z).
    bool ContainsWorldPoint(Vector3 world) const;

  protected:
    void OnParentChanged() override { Relayout(true); }

  private:
    Rect ParentRect() const;
    void Relayout(bool parentChanged = false);

    Vector2 minAnchor{0.5f, 0.5f}, maxAnchor{0.5f, 0.5f}, pivotPoint{0.5f, 0.5f};
    Vector2 anchored{0, 0}, delta{100, 100};
    Rect laidOut{-50, -50, 100, 100};
    Vector2 anchorReference{0, 0};  // where the pivot sits at anchoredPosition (0, 0), parent space
    Vector2 writtenLocal{0, 0};     // the local x, y the layout wrote last
};

}  // namespace engine::ui
