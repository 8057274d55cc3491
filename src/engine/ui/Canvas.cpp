/*
 * Registers a canvas with its scene's systems, holds a root canvas in front of the camera and
 * gathers its graphics for drawing. CollectDraws runs the whole path: placement first, then the
 * layer from the registry's rank, then each gathered graphic adding its draws in hierarchy order.
 * An active nested canvas is left out of its parent's walk.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Canvas::Awake() {
    index = scene()->System<CanvasRegistry>().NextCreationIndex();
    graphics.reserve(64);
    scene()->System<RenderWorld>().KeepRoom();
    // Pointer events need the event system; it is made with the first canvas.
    scene()->System<EventSystem>();
}

void Canvas::OnEnable() {
    scene()->System<CanvasRegistry>().Register(this);
    scene()->System<RenderWorld>().Register(this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    scene()->System<CanvasRegistry>().Unregister(this);
    scene()->System<RenderWorld>().Unregister(this);
}

void Canvas::OnDestroy() {
    // Pairs with KeepRoom in Awake, so disabling the canvas alone does not release the room.
    scene()->System<RenderWorld>().ReleaseRoom();
}

RectTransform* Canvas::rectTransform() const {
    return gameObject()->transformAs<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so the answer can change as parents are switched on
    // and off.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

void Canvas::UpdatePlacement() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        if (!reportedMissingRect) Log::Error("[Canvas]" + gameObject()->name() + " : needs a RectTransform.");
        reportedMissingRect = true;
        return;
    }
    if (!isRootCanvas()) return;
    Camera* camera = scene()->System<RenderWorld>().camera();
    if (!camera) return;
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({Camera::referenceWidth, Camera::referenceHeight});
    float s = camera->worldPerReferencePixel();
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Cancels the parent's scale: with s = 0.01 under a parent scaled by 2 the local scale is
    // 0.005. A parent scale of zero leaves s, avoiding the division.
    Vector3 local{parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s,
                  parentScale.z != 0 ? s / parentScale.z : s};
    // Rounding must not make it move every frame: only a real change of the camera is followed.
    auto differs = [](Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() > 1e-12f; };
    if (differs(rt->localScale(), local)) rt->SetLocalScale(local);
    const Transform* cam = camera->transform();
    Quaternion turn = cam->rotation();
    // A quaternion and its negative are the same turn, so the dot product is compared without its
    // sign.
    if (std::fabs(Quaternion::Dot(rt->rotation(), turn)) < 1 - 1e-7f) rt->SetRotation(turn);
    Vector3 at = cam->position() + turn * Vector3::forward() * planeDistance;
    if (differs(rt->position(), at)) rt->SetPosition(at);
}

int Canvas::drawLayer() const {
    return 1 + scene()->System<CanvasRegistry>().RankOf(this);
}

// The list is a reused member: the next call overwrites what the returned reference shows.
const std::vector<Graphic*>& Canvas::GatherGraphics() {
    graphics.clear();
    Gather(transform());
    return graphics;
}

void Canvas::Gather(Transform* t) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    // The walk starts at this canvas's own object, which must not end it as a nested canvas would.
    if (t != transform())
        if (Canvas* nested = o->GetComponent<Canvas>(); nested && nested->isActiveAndEnabled()) return;
    for (const auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) graphics.push_back(g);
    for (int i = 0; i < t->childCount(); ++i) Gather(t->GetChild(i));
}

void Canvas::CollectDraws(DrawList& list) {
    UpdatePlacement();
    int layer = drawLayer();
    list.SetSeldom(!madeAhead);
    for (Graphic* g : GatherGraphics()) g->AddDraws(list, layer);
    // Put back so that draws added to the list after this canvas do not inherit its mark.
    list.SetSeldom(false);
}

}  // namespace engine::ui
