#pragma once

namespace engine {
class Scene;
class Transform;
class BoxCollider;
}  // namespace engine
class Board;
class Tiles;
class Penguin;
class ItemDrops;
class ShowAddScoreEffect;

// The objects of one round's playfield, wired together: the board with its floor row, penguin, falling
// items, effect and text pools, the dodge line and the item remover.
struct RoundObjects {
    Board* board = nullptr;
    Tiles* tiles = nullptr;
    Penguin* penguin = nullptr;
    ItemDrops* itemDrops = nullptr;
    ShowAddScoreEffect* showAddScoreEffect = nullptr;
    engine::BoxCollider* dodgeLine = nullptr;
    engine::BoxCollider* itemDestroyer = nullptr;
};

// Builds the playfield under `parent` (a world object); floating score texts go under `scoreParent`
// (a UI element of a canvas). Call it inside a Scene::BuildScope, or it opens one itself.
RoundObjects BuildRound(engine::Scene& scene, engine::Transform* parent, engine::Transform* scoreParent);
