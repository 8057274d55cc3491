#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace ferrow {
class ObjectPool;
}
class Tile;

// The floor row: lays its tiles out from a pool, maps world positions to tile and lane numbers, gives the
// drop point above each lane and runs one tile's drop: shake, gone for a while, back.
class Tiles : public engine::Behaviour {
  public:
    ferrow::ObjectPool* tilePool = nullptr;
    std::vector<Tile*> currentTiles;  // one slot per tile, left to right; null while that tile is gone
    bool isPause = false;
    // A tile starts its drop (its index): it shakes now, and a sound warns of it.
    engine::Event<int> StartDropTileEvt;

    void CreateTiles(int tileCount);
    void DestroyTiles();
    bool HasTile(int idx) const;
    engine::Vector3 GetLeftWorldPosition() const;
    engine::Vector3 GetRightWorldPosition() const;
    int GetTileIndex(engine::Vector3 worldOnPosition) const;
    int GetDropItemIndex(engine::Vector3 worldOnPosition, int maxDropItemLineCount) const;
    engine::Vector3 GetItemDropWorldPositionOnTile(int idx, int maxLineCount) const;
    void StartDropTile(int idx, float shakeTime, float inactiveTime);
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }

    engine::Vector3 GetLeftLocalPosition() const;
    engine::Vector3 GetRightLocalPosition() const;

  protected:
    void Awake() override;

  private:
    Tile* CreateTile();
    void TileSetPosition(Tile* tile, int idx);
    engine::Vector3 LocalPositionOf(int idx) const;
    int PartIndex(engine::Vector3 worldOnPosition, int parts) const;
    engine::Routine PlayDropTileAnimation(int idx, float shakeTime, float inactiveTime);
    engine::Routine ShakeTile(float time, int idx);
    engine::Routine InActiveTile(float time, int idx);
};
