// The two schedules that give a round its pace: a falling item every fraction of a second, and a floor
// tile that shakes, vanishes and comes back every 14 to 18 seconds. Both read the grade afresh for every
// wait and hold while the board is paused.
#include "engine/core/Random.h"
#include "round/Board.h"
#include "round/ConstVariables.h"
#include "round/Tiles.h"
#include "util/WaitForSecondsAndCondition.h"

engine::Routine Board::ProcTileDrop() {
    for (;;) {
        if (isFallingPenguin || isGameOver) co_return;
        const int grade = currentDifficulty;
        const float wait =
            grade < 3 ? ConstVariables::StartDropTileDelay
                      : ConstVariables::StartDropTileDelay -
                            static_cast<float>((grade - 1) / 2) * ConstVariables::DropTileDelayWithDifficulty;
        co_await WaitForSecondsAndCondition(wait, [this] { return IsRunning(); });
        if (isFallingPenguin || isGameOver) co_return;
        // Most often the tile under the penguin; sometimes any tile, the penguin's included.
        const int tile =
            engine::Random::Range(0, 99) >= 30 ? currentTileIdx : engine::Random::Range(0, TileCount - 1);
        tiles->StartDropTile(tile, ConstVariables::ShakeTileTime, ConstVariables::InactiveTileTime);
        co_await WaitForSecondsAndCondition(ConstVariables::ShakeTileTime + ConstVariables::InactiveTileTime,
                                            [this] { return IsRunning(); });
    }
}

engine::Routine Board::ProcItemDrop() {
    for (;;) {
        if (isFallingPenguin || isGameOver) co_return;
        while (isPause) {
            if (isFallingPenguin || isGameOver) co_return;
            co_await engine::NextFrame{};
        }
        GetDropItem();
        const float wait = ConstVariables::StartDropItemDelay - ConstVariables::DropItemDelayWithDifficulty *
                                                                    static_cast<float>(currentDifficulty - 1);
        co_await WaitForSecondsAndCondition(wait, [this] { return IsRunning(); });
    }
}
