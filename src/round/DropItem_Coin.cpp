/*
 * Stores a coin's score and tint, and passes picture and tint to the renderer if there is one;
 * without a tint, white is used.
 */
#include "round/DropItem_Coin.h"

#include "engine/render/SpriteRenderer.h"

void DropItem_Coin::SetScoreAndColor(const engine::Sprite* spr, int score) {
    SetScoreAndColor(spr, score, engine::Color::white());
}

void DropItem_Coin::SetScoreAndColor(const engine::Sprite* spr, int score, engine::Color coinColor) {
    coinScore = score;
    color = coinColor;
    if (coinSpriteRenderer) {
        coinSpriteRenderer->SetSprite(spr);
        coinSpriteRenderer->SetColor(color);
    }
}
