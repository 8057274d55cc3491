#include "autoplay/DodgePlanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Kind = FieldSnapshot::Kind;

// The field as a round has it (world units): the penguin runs at 3 a second between -7 and 7 over four
// tiles from -9 to 9; items fall in lanes 2.25 apart, gathering 10 units a second of speed.
FieldSnapshot Field(float x, int dir) {
    FieldSnapshot f;
    f.x = x;
    f.dir = dir;
    f.speed = 3;
    f.left = -7;
    f.right = 7;
    f.bodyHalfWidth = 1.2f;
    f.bodyLow = -9.3f;
    f.bodyHigh = -6.5f;
    f.rowLeft = -9;
    f.rowRight = 9;
    return f;
}

void Drop(FieldSnapshot& f, Kind kind, float x, float y, float speed, int value = 0) {
    FieldSnapshot::Item& it = f.items[static_cast<size_t>(f.itemCount++)];
    it.kind = kind;
    it.value = value;
    it.x = x;
    it.y = y;
    it.speed = speed;
    it.halfWidth = it.halfHeight = kind == Kind::Bomb ? 0.52f : 0.48f;
}
}  // namespace

TEST(DodgePlanner, TurnsWhenItMustAndRunsOnWhenItNeedNot) {
    struct Case {
        std::string what;
        FieldSnapshot field;
        bool turnNow;
        bool dies;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing falls", Field(0, 1), false, false});
    {
        // A third of a second above, in the lane it runs into: only a turn at once gets it clear.
        FieldSnapshot f = Field(0, 1);
        Drop(f, Kind::Bomb, 1.125f, 0, 15);
        cases.push_back({"a bomb coming down ahead", f, true, false});
        f.dir = -1;
        cases.push_back({"the same bomb behind it", f, false, false});
        f.dir = 1;
        f.shieldFrames = 200;
        cases.push_back({"the bomb ahead under a shield", f, false, false});
    }
    {
        // Pressed against the right end, under a bomb that has a second to fall.
        FieldSnapshot f = Field(7, 1);
        Drop(f, Kind::Bomb, 7.875f, 8, 6);
        cases.push_back({"a bomb over the end it is pressed against", f, true, false});
    }
    {
        FieldSnapshot f = Field(3, 1);
        f.goneFrom[3] = 0;
        f.backAt[3] = 300;
        cases.push_back({"the tile ahead is gone", f, true, false});
        f.dir = -1;
        cases.push_back({"the gone tile is behind it", f, false, false});
        f.dir = 1;
        f.goneFrom[3] = 200;
        f.backAt[3] = 500;
        cases.push_back({"the tile ahead goes only after the look ahead", f, false, false});
    }
    {
        FieldSnapshot f = Field(0, 1);
        Drop(f, Kind::Coin, -1.125f, 0, 15, 500);
        cases.push_back({"a coin behind that a turn now catches", f, true, false});
        f.dir = -1;
        cases.push_back({"the coin ahead", f, false, false});
    }
    {
        // Boxed in: bombs right over both sides of it, a few frames away.
        FieldSnapshot f = Field(0, 1);
        Drop(f, Kind::Bomb, 1.125f, -4, 20);
        Drop(f, Kind::Bomb, -1.125f, -4, 20);
        cases.push_back({"bombs on both sides", f, false, true});
    }
    for (const Case& c : cases) {
        for (int latency : {1, 2}) {
            DodgePlanner planner;
            const DodgePlanner::Choice choice = planner.Choose(c.field, latency);
            EXPECT_EQ(choice.turnNow, c.turnNow) << c.what << ", latency " << latency;
            EXPECT_EQ(choice.dies, c.dies) << c.what << ", latency " << latency;
        }
    }
}
