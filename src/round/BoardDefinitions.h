#pragma once

// The board's fixed layout and the kinds of falling item. Board derives from this, so the names read
// Board::DropLineCount and Board::ItemType.
struct BoardDefinitions {
    // Lanes in which items fall, 0 to 7 from left to right.
    static constexpr int DropLineCount = 8;
    // Floor tiles under the penguin, 0 to 3 from left to right; each spans two lanes.
    static constexpr int TileCount = 4;

    enum class ItemType : int { Bomb = 0, Coin = 1, RainbowCoin = 2, Fish = 3 };
};
