#pragma once
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "round/DropItem.h"

namespace engine {
class SpriteRenderer;
}

// A coin worth `score` points, drawn with a plain or a tinted picture.
class DropItem_Coin : public DropItem {
  public:
    engine::SpriteRenderer* coinSpriteRenderer = nullptr;

    int score() const { return coinScore; }
    engine::Color coinColor() const { return color; }

    void SetScoreAndColor(const engine::Sprite* spr, int score);
    void SetScoreAndColor(const engine::Sprite* spr, int score, engine::Color coinColor);

  private:
    int coinScore = 0;
    engine::Color color = engine::Color::white();
};
