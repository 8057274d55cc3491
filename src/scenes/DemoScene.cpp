/*
 * Builds a small stage with a row of ice tiles and a penguin on it, then hands the penguin to a
 * component that moves it. Penguin and tiles are children of one scaled row, so their sizes, their
 * positions and the walking range are in the row's unscaled units. The tile size and count feed
 * the scale, the standing height and the range, so a change to them carries through.
 */
#include "scenes/DemoScene.h"

#include "scenes/NightBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "round/Penguin.h"
#include "scenes/DemoWalker.h"

using engine::GameObject;
using engine::SpriteLibrary;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float tileWidth = 5.21f, tileHeight = 1.78f;
constexpr int tileCount = 4;

SpriteRenderer* AddSprite(engine::Scene& scene, engine::Transform* parent, const char* name,
                          const char* asset, Vector2 size, int order, Vector3 at) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteLibrary::Get(asset, size));
    r->SetSortingOrder(order);
    return r;
}
}  // namespace

void BuildDemoScene(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);

    BuildNightBackdrop(scene);

    // Four tiles are wider than the 18-unit view; the row is scaled to fit it with a little margin.
    GameObject* row = scene.CreateObject("Row");
    // The tiles span 4 × 5.21 = 20.84 units, so the scale is 17.4 / 20.84, about 0.835; using it
    // for both x and y keeps the pictures' proportions.
    const float fit = 17.4f / (tileWidth * tileCount);
    row->transform()->SetLocalPosition({0, -10.5f, 0});
    row->transform()->SetLocalScale({fit, fit, 1});
    // Centres the tiles on the row's origin: the four middles fall at -1.5, -0.5, 0.5 and 1.5 tile
    // widths, that is from -7.815 to 7.815.
    for (int i = 0; i < tileCount; ++i)
        AddSprite(scene, row->transform(), "Tile", "tile_ice", {tileWidth, tileHeight}, 0,
                  {(i - (tileCount - 1) * 0.5f) * tileWidth, 0, 0});

    // The penguin's object stands on the ice (the walking surface is 0.13 of a tile below its top); its
    // picture is lifted so the feet rest on the ice's top outline.
    GameObject* penguinObject = scene.CreateObject("Penguin", row->transform());
    penguinObject->SetTag("Penguin");
    penguinObject->transform()->SetLocalPosition({0, tileHeight * (0.5f - 0.13f), 0});
    auto* penguin = penguinObject->AddComponent<Penguin>();
    const Vector2 size{Penguin::PixelSize.x, Penguin::PixelSize.y};
    const Vector3 lift{0, size.y * 0.5f - 0.27f, 0};
    penguin->sprRenderer =
        AddSprite(scene, penguinObject->transform(), "Sprite", "penguin_run0", size, 10, lift);
    penguin->skillEffectSpeed =
        AddSprite(scene, penguinObject->transform(), "SpeedEffect", "effect_speed", {5.5f, 4.5f}, 9, lift);
    penguin->skillEffectShield =
        AddSprite(scene, penguinObject->transform(), "ShieldEffect", "effect_shield", {5.6f, 5.6f}, 11, lift);
    for (const char* pose : {"penguin_run0", "penguin_run1", "penguin_run2", "penguin_dead"})
        penguin->penguinAniSprites.push_back(SpriteLibrary::Get(pose, size));

    auto* walker = scene.CreateObject("DemoWalker")->AddComponent<DemoWalker>();
    walker->penguin = penguin;
    // Half the row is 10.42 units; taking off half the penguin's width stops its picture, not its
    // middle, at the row's end. The fit factor is left out because the walker moves the penguin's
    // local position within the row.
    walker->halfRange = tileWidth * tileCount * 0.5f - size.x * 0.5f;
}
