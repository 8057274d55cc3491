/*
 * Turns a sprite component into a draw command. Awake and OnDestroy take and give back its room in
 * the scene's RenderWorld, while OnEnable and OnDisable put it among the registered drawables and
 * take it out. CollectDraws reads the transform and fields at that moment and adds at most one
 * command.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void SpriteRenderer::Awake() {
    scene()->System<RenderWorld>().KeepRoom();
}
void SpriteRenderer::OnDestroy() {
    scene()->System<RenderWorld>().ReleaseRoom();
}
void SpriteRenderer::OnEnable() {
    scene()->System<RenderWorld>().Register(this);
}
void SpriteRenderer::OnDisable() {
    scene()->System<RenderWorld>().Unregister(this);
}

void SpriteRenderer::CollectDraws(DrawList& list) {
    if (!currentSprite || tint.a <= 0) return;
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = currentSprite;
    c.position = t->position();
    // The size carries no sign, since a negative scale goes into the flips below: a 2 by 1 sprite
    // at scale (-3, 1) becomes 6 by 1 and mirrored, unless flipX is set too, which cancels it.
    c.size = {currentSprite->size.x * std::fabs(scale.x), currentSprite->size.y * std::fabs(scale.y)};
    c.pivot = currentSprite->pivot;
    c.rotation = t->rotation().zDegrees();
    // A negative scale mirrors the picture, as a flip does.
    c.flipX = isFlipX != (scale.x < 0);
    c.flipY = isFlipY != (scale.y < 0);
    c.color = tint;
    c.layer = 0;
    c.order = order;
    list.Add(c);
}

}  // namespace engine
