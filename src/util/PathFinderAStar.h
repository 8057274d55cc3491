#pragma once
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "util/FixedPriorityQueue.h"
#include "util/FixedPriorityQueueNode.h"
#include "util/GridPosition.h"

// Best-first search between two cells of a grid, in the manner of A*, for paths of at most two turns.
// The rules come from outside as functions: neighbours, step cost, what is a turn, the estimate to the
// goal and what counts as reaching it. Wherever a node's parent cell is passed and the node has none
// (the start), its own cell is passed instead.
class PathFinderAStar {
  public:
    // One search node. A cell reached several times gets a node each time.
    class NodeElement : public FixedPriorityQueueNode {
      public:
        float g = 0;  // cost from the start
        float h = 0;  // estimated remaining cost
        int t = 0;    // turns on the way from the start
        GridPosition pos;
        NodeElement* parent = nullptr;
        float f() const { return g + h; }
    };

    using NeighborFunction =
        std::function<std::vector<GridPosition>(GridPosition parent, GridPosition center)>;
    using CalcCostNextNodeFunction =
        std::function<float(GridPosition parent, GridPosition from, GridPosition to)>;
    // Whether the step from -> to turns away from the direction of the step parent -> from.
    using CheckTurnFunction = std::function<bool(GridPosition parent, GridPosition from, GridPosition to)>;
    using CalcHeuristicToGoalFunction = std::function<float(GridPosition parent, GridPosition from)>;
    using CheckGoalFunction = std::function<bool(GridPosition from, GridPosition to)>;

    // The open list has room for width x height x 4 entries.
    PathFinderAStar(int width, int height);

    // Required, except CheckTurn: without it no step is a turn.
    NeighborFunction GetNeighborList;
    CalcCostNextNodeFunction CalculateCost;
    CheckTurnFunction CheckTurn;
    CalcHeuristicToGoalFunction CalculateHeuristicCost;
    CheckGoalFunction CheckGoal;

    // The cells from start to the first cell CheckGoal accepts, both included; empty when there is none.
    // Throws std::logic_error when a required function is missing and std::length_error when the open
    // list overflows.
    std::vector<GridPosition> FindPath(GridPosition start, GridPosition goal);

    // The cells of the closed list now, in its order (after a search: the cells it settled on).
    std::vector<GridPosition> ClosedObjects() const;

  private:
    static constexpr int MaxTurns = 2;
    static GridPosition ParentPosition(const NodeElement& node);
    NodeElement& MakeNode(GridPosition pos);
    void RecalculateCost(NodeElement& next, NodeElement& current);
    void RequireRules() const;

    FixedPriorityQueue<NodeElement> openList;
    std::map<GridPosition, NodeElement*> closeList;
    std::deque<NodeElement> nodes;  // every node of the running search (stable addresses)
};
