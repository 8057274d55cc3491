/*
 * Holds what a sprite component shows as plain fields: the setters only store a value and
 * CollectDraws reads it at its next call, so a change needs no registering again.
 */
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform: size = sprite size × world scale, tinted by `color`.
class SpriteRenderer : public Component, public Drawable {
  public:
    const Sprite* sprite() const { return currentSprite; }
    void SetSprite(const Sprite* s) { currentSprite = s; }
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
    bool flipX() const { return isFlipX; }
    void SetFlipX(bool v) { isFlipX = v; }
    bool flipY() const { return isFlipY; }
    void SetFlipY(bool v) { isFlipY = v; }
    int sortingOrder() const { return order; }
    void SetSortingOrder(int o) { order = o; }

    void CollectDraws(DrawList& list) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Held, not owned. While it is null, CollectDraws adds no command.
    const Sprite* currentSprite = nullptr;
    Color tint = Color::white();
    bool isFlipX = false, isFlipY = false;
    // Copied into the draw command; the layer beside it is always 0 for these sprites.
    int order = 0;
};

}  // namespace engine
