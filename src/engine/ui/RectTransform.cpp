/*
 * Computes a UI element's rectangle and local position from its parent's rectangle. The setters
 * store a changed input and call Relayout, which rebuilds the rect and reference point, writes the
 * local position and passes a changed rect on to the children. writtenLocal remembers what the
 * layout last wrote, so a different local position means that something else moved the transform.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, maxAnchor);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(minAnchor, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == minAnchor && max == maxAnchor) return;
    // Read while anchorReference still belongs to the old anchors, so an outside move is measured
    // from the right point.
    anchored = anchoredPosition();
    minAnchor = min;
    maxAnchor = max;
    Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivotPoint) return;
    anchored = anchoredPosition();
    pivotPoint = v;
    Relayout();
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = localPosition();
    Vector2 local{p.x, p.y};
    // Someone moved the transform itself since the last layout: the anchored position follows it.
    return local == writtenLocal ? anchored : local - anchorReference;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchored = v;
    Vector3 p = localPosition();
    // Recorded together with the write, so that anchoredPosition() does not take this for an
    // outside move.
    writtenLocal = anchorReference + v;
    SetLocalPosition({writtenLocal.x, writtenLocal.y, p.z});
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == delta) return;
    anchored = anchoredPosition();
    delta = v;
    Relayout();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(delta, pivotPoint);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(delta, Vector2{1, 1} - pivotPoint);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    Vector2 pos = anchoredPosition() + Vector2::Scale(change, Vector2{1, 1} - pivotPoint);
    SetSizeDelta(delta - change);
    SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    Vector2 pos = anchoredPosition() + Vector2::Scale(change, pivotPoint);
    SetSizeDelta(delta + change);
    SetAnchoredPosition(pos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect p = ParentRect();
    Vector2 d = delta;
    if (axis == Axis::Horizontal)
        d.x = size - p.width * (maxAnchor.x - minAnchor.x);
    else
        d.y = size - p.height * (maxAnchor.y - minAnchor.y);
    SetSizeDelta(d);
}

RectTransform::Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

// The old local position and reference are read first, since an outside move has to be turned back
// into an anchored position before the new layout is written.
void RectTransform::Relayout(bool parentChanged) {
    Vector3 local = localPosition();
    bool moved = Vector2{local.x, local.y} != writtenLocal;
    Vector2 oldReference = anchorReference;

    Rect p = ParentRect();
    Vector2 lo{p.x + minAnchor.x * p.width, p.y + minAnchor.y * p.height};
    Vector2 hi{p.x + maxAnchor.x * p.width, p.y + maxAnchor.y * p.height};
    // For a parent rect from -200 to 200, anchors 0 and 1 and delta -20, the width is 380; with
    // pivot 0.5 the reference is 0 and the rect starts at -190.
    Vector2 size = hi - lo + delta;
    anchorReference = lo + Vector2::Scale(hi - lo, pivotPoint);
    Rect r{-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
    bool resized = !(r == laidOut);
    laidOut = r;

    // A reparent that kept the world position put the transform somewhere new in the new parent's space.
    if (moved) anchored = Vector2{local.x, local.y} - (parentChanged ? anchorReference : oldReference);
    writtenLocal = anchorReference + anchored;
    if (writtenLocal.x != local.x || writtenLocal.y != local.y)
        SetLocalPosition({writtenLocal.x, writtenLocal.y, local.z});

    // Children are laid out from this rect alone, so a mere change of position stops here; the
    // transform hierarchy carries them along.
    if (!resized && !parentChanged) return;
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->Relayout();
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const Rect& r = laidOut;
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Project along z: the canvas plane and the pointer's point need not share a depth.
    const Matrix4x4& m = localToWorldMatrix();
    Vector3 origin = m.MultiplyPoint({0, 0, 0});
    Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    // Solves the 2x2 system of the projected axes for the local point. At scale 2 without rotation
    // det is 4, and a dx of 30 gives local x 30 * 2 / 4 = 15.
    float det = ax.x * ay.y - ax.y * ay.x;
    // Axes that collapse to a line or point in x and y, such as at scale zero, cannot be inverted,
    // and such an element contains no point.
    if (det == 0) return false;
    float dx = world.x - origin.x, dy = world.y - origin.y;
    Vector2 local{(dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det};
    return laidOut.Contains(local);
}

}  // namespace engine::ui
