// The penguin's run along the floor row, the turn, and the fall through a missing tile.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "round/Board.h"
#include "round/Penguin.h"
#include "round/Tiles.h"

using engine::Quaternion;
using engine::Trace;
using engine::Vector3;

// The full scaled height, not half: a height of 2 at scale 0.5 lifts the penguin by 1 above the
// floor positions.
Vector3 Board::GetPenguinHeightOffset() const {
    return {0, penguin->GetSize().y * transform()->localScale().y, 0};
}

// Moves the floor's left end inward by half the penguin's width, so its edge, not its centre,
// stops there. With a floor from -4 to 4 and a scaled width of 1, the penguin runs from -3.5 to
// 3.5.
Vector3 Board::GetLeftWorldPosition() const {
    return tiles->GetLeftWorldPosition() +
           Vector3{penguin->GetSize().x * transform()->localScale().x * 0.5f, 0, 0};
}

Vector3 Board::GetRightWorldPosition() const {
    return tiles->GetRightWorldPosition() -
           Vector3{penguin->GetSize().x * transform()->localScale().x * 0.5f, 0, 0};
}

void Board::SetPenguinCenterPositionWithOffset() {
    Vector3 middle = (tiles->GetLeftWorldPosition() + tiles->GetRightWorldPosition()) * 0.5f;
    penguin->transform()->SetPosition(middle + GetPenguinHeightOffset());
}

void Board::MoveTurnPenguin() {
    // A turn is ignored once the fall has begun, so FallPenguin keeps one direction for both its
    // spin and its drift.
    if (!isFallingPenguin && !isGameOver) currentPenguinMoveDir = -currentPenguinMoveDir;
    if (Trace::enabled()) Trace::Line("Board.MoveTurnPenguin").Field("dir", currentPenguinMoveDir);
}

// Runs once per frame until a tile is missing. Ends and direction are read afresh each time, so a
// turn takes effect on the next unpaused pass.
engine::Routine Board::MovePenguin() {
    for (;;) {
        if (isPause) {
            co_await engine::NextFrame{};
            continue;
        }
        penguin->SetDir(currentPenguinMoveDir);
        const Vector3 h = GetPenguinHeightOffset();
        const Vector3 right = GetRightWorldPosition();
        const Vector3 left = GetLeftWorldPosition();
        const Vector3 u = (right - left).normalized();
        const float d = static_cast<float>(currentPenguinMoveDir);
        const Vector3 start = d > 0 ? left + h : right + h;
        const Vector3 end = d > 0 ? right + h : left + h;
        const Vector3 p = penguin->transform()->position();
        Vector3 q = p + u * (d * currentPenguinMoveSpeed * currentMoveSpeedRate * engine::Time::deltaTime());
        // Pressed against the end it runs toward until it is turned.
        if (Vector3::Distance(start, q) > Vector3::Distance(right, left)) q = end;
        // Looked up for the new position before moving there; ProcTileDrop also reads this index
        // to pick the tile under the penguin.
        currentTileIdx = tiles->GetTileIndex(q);
        currentDropItemIdx = tiles->GetDropItemIndex(q, DropLineCount);
        if (tiles->HasTile(currentTileIdx)) {
            penguin->transform()->SetPosition(q);
            co_await engine::NextFrame{};
            continue;
        }
        // Set before the event and the fall, so turns are refused and both schedules stop at their
        // next check. isGameOver follows only after the two-second fall.
        isFallingPenguin = true;
        penguin->Die();
        Emit(FallingPenguinEvt, "Board.FallingPenguinEvt");
        co_await StartRoutine(FallPenguin(2));
        isGameOver = true;
        Emit(GameOverEvt, "Board.GameOverEvt");
        co_return;
    }
}

engine::Routine Board::FallPenguin(float time) {
    const Vector3 u = (GetRightWorldPosition() - GetLeftWorldPosition()).normalized();
    // Slerp takes dt * 4 of this 100-degree turn each frame: at dt 0.02 that is 8 percent, or 8
    // degrees. The sign follows the running direction.
    const Quaternion spin =
        Quaternion::AngleAxis(currentPenguinMoveDir > 0 ? -100.0f : 100.0f, Vector3::forward());
    float t = time;
    while (t > 0) {
        while (isPause) co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        t -= dt;
        engine::Transform* pt = penguin->transform();
        const Quaternion r = pt->rotation();
        pt->SetRotation(Quaternion::Slerp(r, r * spin, dt * 4));
        // Capped at 1: half a second in, the frame's drop is 0.2, and from one second on it is
        // 0.4.
        const float elapsed = std::clamp(time - t, 0.0f, 1.0f);
        // The drop is per frame, not per second: it speeds up over the first second, then holds.
        const float d = static_cast<float>(currentPenguinMoveDir);
        pt->SetPosition(pt->position() + Vector3{0, -0.4f, 0} * elapsed +
                        u * (d * currentPenguinMoveSpeed * dt));
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}
