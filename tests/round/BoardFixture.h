#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/Bounds.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "round/Board.h"
#include "round/ItemDrops.h"
#include "round/Penguin.h"
#include "round/Tile.h"
#include "round/Tiles.h"
#include "scenes/RoundBuilder.h"
#include "util/ObjectPool.h"

namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

// A whole playfield in a headless scene, seeded, stepped at 60 frames a second. The playfield box is
// exactly four tiles wide, so the board's scale is 1 and world numbers are the game's own.
class BoardFixture : public ::testing::Test {
  protected:
    static constexpr float Dt = 1.0f / 60.0f;
    static constexpr float TileWidth = Tile::PixelSize.x;

    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Random::Seed(7);
        scene = std::make_unique<engine::Scene>();
        round = BuildRound(*scene, nullptr, nullptr);
        board = round.board;
    }
    void TearDown() override { scene.reset(); }

    engine::Bounds Box() const { return {{0, 0, 0}, {2 * TileWidth, 10, 0}}; }
    void Play() { board->PlayGame(Box(), {-2 * TileWidth, 10, 0}, {2 * TileWidth, -10, 0}, {0, -8, 0}); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Step(Dt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Vector3 PenguinPosition() const { return round.penguin->transform()->position(); }
    int LiveItems() const { return static_cast<int>(round.itemDrops->dropItems.size()); }
    // A pool whose copies are plain objects, as a template wired to the wrong builder would give.
    ferrow::ObjectPool* PoolOfPlainObjects() {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* plain = scene->CreateTemplate(
            [](engine::Scene& s, engine::Transform* parent) { return s.CreateObject("Plain", parent); });
        auto* pool = scene->CreateObject("PlainPool")->AddComponent<ferrow::ObjectPool>();
        pool->templateItem = plain;
        return pool;
    }

    std::unique_ptr<engine::Scene> scene;
    RoundObjects round;
    Board* board = nullptr;
};
