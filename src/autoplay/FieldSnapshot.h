#pragma once
#include <array>

// The playfield as the bot sees it in one frame, in world units: the penguin, the floor row, what falls.
// Fixed-size, so looking does not allocate.
struct FieldSnapshot {
    enum class Kind { Bomb, Coin, RainbowCoin, Fish };
    struct Item {
        Kind kind = Kind::Coin;
        int value = 0;  // a coin's points
        float x = 0, y = 0;
        float halfWidth = 0, halfHeight = 0;
        float speed = 0;  // units a second, rising by 10 every second
    };
    static constexpr int MaxItems = 64;
    static constexpr int TileCount = 4;

    float dt = 1 / 60.0f;
    // The penguin: its middle, where it runs to and how fast, the reach of its body.
    float x = 0;
    int dir = 1;
    float speed = 0;
    float left = 0, right = 0;  // the middle's ends
    float bodyHalfWidth = 0, bodyLow = 0, bodyHigh = 0;
    // The floor row's ends, and for each tile the frames from now when it is (or will be) gone and back:
    // gone from `goneFrom` to `backAt`; a tile that stands and does not shake has goneFrom = backAt = 0.
    float rowLeft = 0, rowRight = 0;
    std::array<int, TileCount> goneFrom{};
    std::array<int, TileCount> backAt{};
    // Falling items and the rate the items fall at (the Feather skill slows them).
    std::array<Item, MaxItems> items{};
    int itemCount = 0;
    float itemRate = 1;
    // Frames the shield has left (bombs do no harm until then).
    int shieldFrames = 0;
};
