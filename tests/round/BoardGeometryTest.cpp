/*
 * Checks the arithmetic that ties the board's bounds, the tile row and the penguin together: how
 * the row is scaled and placed, where a run ends, and which tile or lane a position belongs to.
 * The first test calls the placement directly with bounds of its own, while the others start a
 * round through Play() and read the row it built.
 */
#include "BoardFixture.h"

TEST_F(BoardFixture, BoardScalesItselfSoFourTilesFillThePlayfieldWidth) {
    const float tw = Tile::PixelSize.x, th = Tile::PixelSize.y;
    struct Case {
        float extentX;
        float k;
        float localY;
    } cases[] = {
        {2 * tw, 1.0f, -10 + th / 2}, {tw, 0.5f, -10 * 0.25f + th / 4},  // the height goes with k squared
    };
    for (const auto& c : cases) {
        // Bounds are a centre and half-sizes, so an extent of 2 * tw is exactly four tiles wide
        // and gives scale 1, while tw gives 2 * tw / (4 * tw) = 0.5.
        board->boardBounds = {{0, 0, 0}, {c.extentX, 10, 0}};
        board->SetBoardPosition(board, 4);
        const auto* t = board->transform();
        EXPECT_FLOAT_EQ(t->localScale().x, c.k);
        EXPECT_FLOAT_EQ(t->localScale().y, c.k);
        EXPECT_NEAR(t->localPosition().x, -c.extentX + tw * c.k / 2, 1e-4f);
        EXPECT_NEAR(t->localPosition().y, c.localY, 1e-4f);
        EXPECT_NEAR(t->localPosition().z, 0, 1e-6f);
    }
}

TEST_F(BoardFixture, RunEndsLieHalfAPenguinInsideTheRowAndThePenguinStandsAPenguinHighAboveIt) {
    Play();
    const auto left = round.tiles->GetLeftWorldPosition();
    const auto right = round.tiles->GetRightWorldPosition();
    EXPECT_NEAR(board->GetLeftWorldPosition().x - left.x, 2.325f, 1e-4f);
    EXPECT_NEAR(right.x - board->GetRightWorldPosition().x, 2.325f, 1e-4f);
    EXPECT_NEAR(board->GetPenguinHeightOffset().y, 4.0f, 1e-5f);
    // Set up at the middle of the row, on the floor's height, facing right.
    EXPECT_NEAR(PenguinPosition().x, (left.x + right.x) / 2, 1e-4f);
    EXPECT_NEAR(PenguinPosition().y, -8 + 4.0f, 1e-4f);
    EXPECT_EQ(round.penguin->dir, 1);
}

TEST_F(BoardFixture, PositionsMapToTilesAndLanes) {
    Play();
    const auto* row = round.tiles->transform();
    auto at = [&](float localX) { return row->TransformPoint({localX, 3, 0}); };  // height does not matter
    const float half = TileWidth / 2;
    // The row's origin is the middle of tile 0, so its left edge lies at -half, and a tile holds
    // two of the eight lanes. Positions past the right end stay on tile 3, lane 7.
    struct Case {
        float localX;
        int tile;
        int lane;
    } cases[] = {
        {-half, 0, 0},        {-half - 1, 0, 0},  // left of the row counts like as far to the right
        {half - 0.01f, 0, 1}, {half + 0.01f, 1, 2},     {0.01f, 0, 1},
        {-0.01f, 0, 0},       {3.5f * TileWidth, 3, 7}, {3.5f * TileWidth + 5, 3, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(round.tiles->GetTileIndex(at(c.localX)), c.tile) << c.localX;
        EXPECT_EQ(round.tiles->GetDropItemIndex(at(c.localX), 8), c.lane) << c.localX;
    }
    for (int lane = 0; lane < 8; ++lane) {
        auto local = row->InverseTransformPoint(round.tiles->GetItemDropWorldPositionOnTile(lane, 8));
        EXPECT_NEAR(local.x, -half + (lane + 0.5f) * half, 1e-3f) << lane;
    }
}
