#include "round/Tiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "round/Tile.h"
#include "util/ObjectPool.h"
#include "util/WaitForSecondsAndCondition.h"

using engine::Vector3;

void Tiles::Awake() {
    // A row has no more tiles than the pool holds, each of them a child of this object while in play.
    currentTiles.reserve(static_cast<size_t>(tilePool ? std::max(tilePool->startCount, 0) : 0));
    ferrow::ObjectPool::ReserveRoomIn(transform(), {tilePool});
    // One tile drops at a time, the next one sometimes starting in the frame the last one ends: the
    // routines of two drops get their frames now, while the scene is built, rather than when the first
    // tile of a round drops: made, never started, and given back to the routines' frame pool.
    std::vector<engine::Routine> frames;
    frames.reserve(2 * 3);
    for (int i = 0; i < 2; ++i) {
        frames.push_back(PlayDropTileAnimation(0, 0, 0));
        frames.push_back(ShakeTile(0, 0));
        frames.push_back(InActiveTile(0, 0));
    }
}

void Tiles::CreateTiles(int tileCount) {
    // A negative count gives an empty row. The old pointers are overwritten without going back to
    // the pool, so DestroyTiles has to come first when a row already exists. A slot whose pop
    // fails stays null and counts as a gap.
    currentTiles.assign(static_cast<size_t>(std::max(tileCount, 0)), nullptr);
    for (int i = 0; i < tileCount; ++i) {
        Tile* tile = CreateTile();
        currentTiles[static_cast<size_t>(i)] = tile;
        if (tile) TileSetPosition(tile, i);
    }
}

Tile* Tiles::CreateTile() {
    Tile* tile = tilePool ? tilePool->PopWith<Tile>("[Tiles]CreateTile(). No Tile on ") : nullptr;
    if (!tile) return nullptr;
    tile->gameObject()->SetActive(true);
    tile->transform()->SetParent(transform(), true);
    tile->ShowDropWarning(false);  // it may have gone back to the pool in the middle of a shake
    return tile;
}

Vector3 Tiles::LocalPositionOf(int idx) const {
    // The component-wise product of the tile size and the row's right direction, times the index.
    return Vector3::Scale(Tile::PixelSize, transform()->right()) * static_cast<float>(idx);
}

void Tiles::TileSetPosition(Tile* tile, int idx) {
    tile->transform()->SetLocalPosition(LocalPositionOf(idx));
    tile->transform()->SetLocalScale(Vector3::one());
}

void Tiles::DestroyTiles() {
    // Comes first so that no shake goes on moving a pooled tile and no waiting drop puts one back
    // into the cleared row. The slots remain, all null.
    StopAllRoutines();
    for (Tile*& tile : currentTiles) {
        if (!tile) continue;
        if (tilePool) tilePool->Push(tile->gameObject());
        tile = nullptr;
    }
}

bool Tiles::HasTile(int idx) const {
    return idx >= 0 && idx < static_cast<int>(currentTiles.size()) &&
           currentTiles[static_cast<size_t>(idx)] != nullptr;
}

Vector3 Tiles::GetLeftLocalPosition() const {
    // Tile 0 is centred on the local origin, so the row begins half a tile before it, at -2.605.
    return {-0.5f * Tile::PixelSize.x, 0, 0};
}

Vector3 Tiles::GetRightLocalPosition() const {
    float n = static_cast<float>(currentTiles.size());
    // Half a tile past the centre of the last one: five tiles end at 2.605 + 5.21 * 4 = 23.445.
    // With no slots the result equals the left end, which gives the row zero length.
    return {0.5f * Tile::PixelSize.x + Tile::PixelSize.x * (n - 1), 0, 0};
}

Vector3 Tiles::GetLeftWorldPosition() const {
    return transform()->TransformPoint(GetLeftLocalPosition());
}
Vector3 Tiles::GetRightWorldPosition() const {
    return transform()->TransformPoint(GetRightLocalPosition());
}

// Splits the row into equal parts and returns the one under the point; projecting on the row's
// direction makes height irrelevant. For five parts, a point halfway along gives 5 * 0.5 = 2.5, so
// index 2. The far end gives 5 and is clamped to 4. An empty row also answers 0, so the result
// does not prove that a tile is there.
int Tiles::PartIndex(Vector3 worldOnPosition, int parts) const {
    Vector3 left = GetLeftWorldPosition();
    Vector3 right = GetRightWorldPosition();
    float length = (right - left).magnitude();
    Vector3 along = Vector3::Project(worldOnPosition - left, transform()->right());
    // A length, so a point left of the row counts like one as far to the right of its left end.
    float ratio = length > 0 ? std::min(along.magnitude() / length, 1.0f) : 0.0f;
    float s = static_cast<float>(parts) * ratio;
    return std::clamp(static_cast<int>(s), 0, std::max(parts - 1, 0));
}

int Tiles::GetTileIndex(Vector3 worldOnPosition) const {
    return PartIndex(worldOnPosition, static_cast<int>(currentTiles.size()));
}

int Tiles::GetDropItemIndex(Vector3 worldOnPosition, int maxDropItemLineCount) const {
    return PartIndex(worldOnPosition, maxDropItemLineCount);
}

// Returns the middle of a lane at the row's own height. With five tiles and ten lanes, lane 3
// starts at -2.605 + 26.05 * 0.3 = 5.21, and half a lane, 1.3025, brings it to 6.5125. Since
// maxLineCount is a divisor, it must be above zero.
Vector3 Tiles::GetItemDropWorldPositionOnTile(int idx, int maxLineCount) const {
    Vector3 a = GetLeftLocalPosition();
    Vector3 b = GetRightLocalPosition();
    float m = static_cast<float>(maxLineCount);
    float f = std::clamp(static_cast<float>(idx) / m, 0.0f, 1.0f);
    float n = static_cast<float>(currentTiles.size());
    Vector3 local = a + (b - a) * f + Vector3{Tile::PixelSize.x * (n / m) * 0.5f, 0, 0};
    return transform()->TransformPoint(local);
}

void Tiles::StartDropTile(int idx, float shakeTime, float inactiveTime) {
    if (engine::Trace::enabled()) engine::Trace::Line("Tiles.StartDropTile").Field("idx", idx);
    StartRoutine(PlayDropTileAnimation(idx, shakeTime, inactiveTime));
    StartDropTileEvt.Raise(idx);
}

engine::Routine Tiles::PlayDropTileAnimation(int idx, float shakeTime, float inactiveTime) {
    while (isPause) co_await engine::NextFrame{};
    // Awaiting the shake keeps the tile in its slot until the shaking has ended.
    co_await StartRoutine(ShakeTile(shakeTime, idx));
    while (isPause) co_await engine::NextFrame{};
    co_await StartRoutine(InActiveTile(inactiveTime, idx));
}

engine::Routine Tiles::ShakeTile(float time, int idx) {
    if (!HasTile(idx)) co_return;
    Tile* tile = currentTiles[static_cast<size_t>(idx)];
    const Vector3 backupLocalPos = tile->transform()->localPosition();
    const Vector3 shakeDir{Tile::PixelSize.x, 0, 0};
    const float maxDist = 0.1f;
    float t = time;
    if (t > 0) tile->ShowDropWarning(true);
    while (t > 0) {
        while (isPause) co_await engine::NextFrame{};
        // Read after the pause loop, so paused frames do not use up shake time.
        t -= engine::Time::deltaTime();
        // The swing grows from nothing to a tenth of a tile's width: halfway through it reaches
        // 0.05 * 5.21, about 0.26 units. The clamp covers the last step, where t falls below zero.
        // A time of zero never gets here, so the division holds.
        float amplitude = maxDist * std::clamp((time - t) / time, 0.0f, 1.0f);
        tile->transform()->SetLocalPosition(backupLocalPos + shakeDir * (amplitude * std::sin(50.0f * t)));
        co_await engine::NextFrame{};
    }
    // The last offset is rarely zero, so the saved position is put back exactly.
    tile->transform()->SetLocalPosition(backupLocalPos);
    tile->ShowDropWarning(false);
}

engine::Routine Tiles::InActiveTile(float time, int idx) {
    if (!HasTile(idx)) co_return;
    engine::GameObject* obj = currentTiles[static_cast<size_t>(idx)]->gameObject();
    obj->SetActive(false);
    // Emptied before the wait, so HasTile reports the gap for as long as it lasts.
    currentTiles[static_cast<size_t>(idx)] = nullptr;
    if (tilePool) tilePool->Push(obj);
    if (engine::Trace::enabled()) engine::Trace::Line("Tiles.TileGone").Field("idx", idx);
    co_await WaitForSecondsAndCondition(time, [this] { return !isPause; });
    // The row may have been refilled or resized during the wait. HasTile is also false for an
    // index out of range, hence the separate bounds test before the slot is written.
    if (!HasTile(idx) && idx >= 0 && idx < static_cast<int>(currentTiles.size())) {
        if (Tile* tile = CreateTile()) {
            TileSetPosition(tile, idx);
            currentTiles[static_cast<size_t>(idx)] = tile;
            if (engine::Trace::enabled()) engine::Trace::Line("Tiles.TileBack").Field("idx", idx);
        }
    }
}
