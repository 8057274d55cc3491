/*
 * Tests a path search whose rules are all callbacks: neighbours, step cost, turns, estimate and
 * goal. Besides cost it limits turns, and a cell reached with two turns is dropped unless it
 * shares the goal's row or column. Most tests draw a small map and let Grid supply the callbacks,
 * while the others replace some or use a hand-made graph. ClosedObjects shows which cells the last
 * search finished with, which tells a dropped cell from a visited one.
 */
#include "util/PathFinderAStar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using Path = std::vector<GridPosition>;

namespace {
// A grid drawn as text rows, the first row on top: '#' is a wall. Steps go to the four neighbours and
// cost 1; a turn is a change of direction; the estimate is the Manhattan distance to the goal.
struct Grid {
    std::vector<std::string> rows;
    GridPosition goal;
    int width() const { return static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    // The bounds come first because they guard the indexing. y counts upwards while the rows are
    // listed from the top, so in a grid of two rows y = 0 reads rows[1], the lower one.
    bool Open(GridPosition p) const {
        return p.x >= 0 && p.y >= 0 && p.x < width() && p.y < height() &&
               rows[static_cast<size_t>(height() - 1 - p.y)][static_cast<size_t>(p.x)] != '#';
    }
    // The callbacks keep a pointer to this grid, so it must outlive the searches, and a later
    // change of goal reaches the estimate without wiring again.
    void Wire(PathFinderAStar& finder, bool withTurns = true) {
        finder.GetNeighborList = [this](GridPosition, GridPosition c) {
            Path out;
            for (GridPosition d :
                 {GridPosition{1, 0}, GridPosition{-1, 0}, GridPosition{0, 1}, GridPosition{0, -1}})
                if (GridPosition n{c.x + d.x, c.y + d.y}; Open(n)) out.push_back(n);
            return out;
        };
        finder.CalculateCost = [](GridPosition, GridPosition, GridPosition) { return 1.0f; };
        if (withTurns)
            finder.CheckTurn = [](GridPosition p, GridPosition f, GridPosition t) {
                // Compares the step into f with the step out of it: from (0,0) over (0,1) to (1,1)
                // the steps are (0,1) and (1,0), so this is a turn.
                return (f.x - p.x != t.x - f.x) || (f.y - p.y != t.y - f.y);
            };
        // With a cost of 1 for each step this estimate is never above the true distance, which A*
        // needs to find a cheapest path.
        finder.CalculateHeuristicCost = [this](GridPosition, GridPosition f) {
            return static_cast<float>(std::abs(goal.x - f.x) + std::abs(goal.y - f.y));
        };
        finder.CheckGoal = [](GridPosition f, GridPosition t) { return f == t; };
    }
};

bool Has(const Path& cells, GridPosition p) {
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}
}  // namespace

TEST(PathFinderAStar, StartThatIsTheGoalGivesJustTheStart) {
    Grid grid{{"...", "..."}, {1, 1}};
    PathFinderAStar finder(grid.width(), grid.height());
    grid.Wire(finder);
    EXPECT_EQ(finder.FindPath({1, 1}, {1, 1}), (Path{{1, 1}}));
}

TEST(PathFinderAStar, NoNeighboursGiveNoPathAndOnlyTheStartIsClosed) {
    PathFinderAStar finder(4, 4);
    Grid grid{{"...."}, {3, 0}};
    grid.Wire(finder);
    finder.GetNeighborList = [](GridPosition, GridPosition) { return Path{}; };
    EXPECT_TRUE(finder.FindPath({0, 0}, {3, 0}).empty());
    // The start is closed even though it leads nowhere, so an empty path does not mean an empty
    // closed list.
    EXPECT_EQ(finder.ClosedObjects(), (Path{{0, 0}}));
}

TEST(PathFinderAStar, TwoTurnsAreFoundWhenTheLastLegRunsIntoTheGoal) {
    Grid grid{{".....",  //
               "S###G"},
              {4, 0}};
    PathFinderAStar finder(grid.width(), grid.height());
    grid.Wire(finder);
    // The turns are at (0,1) and (4,1). The last step, down from (4,1), runs along the goal's
    // column, so the limit of two is kept.
    EXPECT_EQ(finder.FindPath({0, 0}, grid.goal),
              (Path{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 0}}));
}

// The only way goes up to (0,2), across to (3,2), down to (3,0) and left to the goal, with a turn
// at each of those three corners.
TEST(PathFinderAStar, ThreeTurnsAreNotFoundAndTheDroppedCellIsNotClosed) {
    Grid grid{{"....",  //
               ".##.",  //
               "S#G."},
              {2, 0}};
    PathFinderAStar finder(grid.width(), grid.height());
    grid.Wire(finder);
    EXPECT_TRUE(finder.FindPath({0, 0}, grid.goal).empty());
    Path closed = finder.ClosedObjects();
    EXPECT_TRUE(Has(closed, {3, 2}));   // reached after one turn
    EXPECT_FALSE(Has(closed, {3, 1}));  // two turns, off the goal's row and column: dropped
    // Without a turn rule the same way is fine.
    grid.Wire(finder, false);
    // Wire without turns does not touch CheckTurn, so the rule from the first call has to be
    // cleared by hand. A null turn rule is allowed, unlike a null CheckGoal.
    finder.CheckTurn = nullptr;
    // Nine cells: three up the left side, three more across the top, two down the right side and
    // the goal.
    EXPECT_EQ(finder.FindPath({0, 0}, grid.goal).size(), 9u);
}

TEST(PathFinderAStar, DroppedCellIsReopenedForARouteWithFewerTurns) {
    // A small graph: S-A-B-X is cheap but turns twice (at B and at X); S-D-X is dear and straight.
    // X lies off the goal's row and column, so the cheap node at X is dropped and the dear one goes on.
    const GridPosition S{0, 0}, A{1, 1}, B{2, 2}, X{3, 3}, D{0, 3}, Y{5, 3}, G{5, 5};
    std::map<GridPosition, Path> links{{S, {A, D}}, {A, {B}}, {B, {X}}, {D, {X}}, {X, {Y}}, {Y, {G}}};
    // Steps not listed cost 1, so X costs 3 by way of A and B but 10 by way of D. The cheap entry
    // is therefore taken first and dropped for its two turns.
    std::map<std::pair<GridPosition, GridPosition>, float> cost{{{S, D}, 5.0f}, {{D, X}, 5.0f}};
    std::set<std::pair<GridPosition, GridPosition>> turns{{A, B}, {B, X}};
    PathFinderAStar finder(3, 3);
    // A cell without links gets an empty list here, which ends that branch.
    finder.GetNeighborList = [&](GridPosition, GridPosition c) { return links[c]; };
    finder.CalculateCost = [&](GridPosition, GridPosition f, GridPosition t) {
        auto it = cost.find({f, t});
        return it == cost.end() ? 1.0f : it->second;
    };
    finder.CheckTurn = [&](GridPosition, GridPosition f, GridPosition t) { return turns.contains({f, t}); };
    // With no estimate the order depends on cost alone, so the cheap route certainly reaches X
    // first.
    finder.CalculateHeuristicCost = [](GridPosition, GridPosition) { return 0.0f; };
    finder.CheckGoal = [](GridPosition f, GridPosition t) { return f == t; };
    // X can be entered again only because dropping it did not close it. If it had been closed, the
    // route through D would be refused and no path found.
    EXPECT_EQ(finder.FindPath(S, G), (Path{S, D, X, Y, G}));
}

TEST(PathFinderAStar, EachSearchStartsFromEmptyLists) {
    Grid grid{{"....", "...."}, {3, 1}};
    PathFinderAStar finder(grid.width(), grid.height());
    grid.Wire(finder);
    ASSERT_FALSE(finder.FindPath({0, 0}, grid.goal).empty());
    EXPECT_GT(finder.ClosedObjects().size(), 1u);
    grid.goal = {2, 0};
    // The start is the goal, so this search closes a single cell. Any others in the list would be
    // left over from the first search.
    EXPECT_EQ(finder.FindPath({2, 0}, grid.goal), (Path{{2, 0}}));
    EXPECT_EQ(finder.ClosedObjects(), (Path{{2, 0}}));
}

TEST(PathFinderAStar, FullOpenListAndMissingRulesAreErrorsToTheCaller) {
    Grid grid{{"....."}, {4, 0}};
    PathFinderAStar tiny(1, 1);  // room for 4 entries
    grid.Wire(tiny);
    // Offers five cells at once, ignoring the map's edge, which is one more than the open list can
    // hold. The goal at 99 is far enough away that the search cannot end before that.
    tiny.GetNeighborList = [](GridPosition, GridPosition c) {
        return Path{{c.x + 1, 0}, {c.x + 2, 0}, {c.x + 3, 0}, {c.x + 4, 0}, {c.x + 5, 0}};
    };
    EXPECT_THROW(tiny.FindPath({0, 0}, {99, 0}), std::length_error);

    PathFinderAStar finder(5, 1);
    grid.Wire(finder);
    finder.CheckGoal = nullptr;
    // The message is checked too, since it names the missing callback; EXPECT_THROW would test
    // only the type.
    try {
        finder.FindPath({0, 0}, grid.goal);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "[PathFinderAStar]FindPath(). CheckGoal is not set");
    }
}
