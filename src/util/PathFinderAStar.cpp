/*
 * Searches a grid for a path using caller-supplied rules for neighbours, costs and the goal, with
 * a limit on the number of turns. FindPath takes the cheapest open node, closes its cell and
 * queues new nodes for its neighbours until the goal test passes or the queue runs empty. Nodes
 * point to their parents, which is how the path is read back. The queue, closed cells and nodes
 * are members, so one finder runs one search at a time.
 */
#include "util/PathFinderAStar.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Room for four entries per cell, so 3 by 2 gives 24; Enqueue throws beyond that.
PathFinderAStar::PathFinderAStar(int width, int height) : openList(width * height * 4) {}

// The start has no parent and stands in as its own.
GridPosition PathFinderAStar::ParentPosition(const NodeElement& node) {
    return node.parent ? node.parent->pos : node.pos;
}

PathFinderAStar::NodeElement& PathFinderAStar::MakeNode(GridPosition pos) {
    // Queue, closed list and parent links keep the addresses of these nodes, so the container must
    // not move its elements as it grows.
    NodeElement& node = nodes.emplace_back();
    node.pos = pos;
    return node;
}

// CheckTurn is not required: without it no turns are counted.
void PathFinderAStar::RequireRules() const {
    const char* missing = !GetNeighborList          ? "GetNeighborList"
                          : !CalculateCost          ? "CalculateCost"
                          : !CalculateHeuristicCost ? "CalculateHeuristicCost"
                          : !CheckGoal              ? "CheckGoal"
                                                    : nullptr;
    if (missing)
        throw std::logic_error(std::string("[PathFinderAStar]FindPath(). ") + missing + " is not set");
}

void PathFinderAStar::RecalculateCost(NodeElement& next, NodeElement& current) {
    next.parent = &current;
    next.g = current.g + CalculateCost(ParentPosition(current), current.pos, next.pos);
    next.h = CalculateHeuristicCost(current.pos, next.pos);
    next.t = current.t;
    // The first step out of the start has no direction to turn from.
    if (CheckTurn && current.parent && CheckTurn(current.parent->pos, current.pos, next.pos)) ++next.t;
}

std::vector<GridPosition> PathFinderAStar::FindPath(GridPosition start, GridPosition goal) {
    RequireRules();
    // Must come before nodes.clear(), because clearing the queue writes to entries that live in
    // nodes.
    openList.Clear();
    closeList.clear();
    nodes.clear();

    NodeElement& first = MakeNode(start);
    first.h = CalculateHeuristicCost(ParentPosition(first), first.pos);
    openList.Enqueue(&first, first.f());

    NodeElement* found = nullptr;
    std::vector<NodeElement*> next;
    while (openList.Count() > 0) {
        NodeElement* current = openList.Dequeue();
        closeList[current->pos] = current;
        // A path with its last turn used up must already run along the goal's row or column.
        if (current->t >= MaxTurns && current->pos.x != goal.x && current->pos.y != goal.y) {
            // Reopens the cell, so that another route with fewer turns can still pass through it.
            closeList.erase(current->pos);
            continue;
        }
        if (CheckGoal(current->pos, goal)) {
            found = current;
            break;
        }
        next.clear();
        for (GridPosition cell : GetNeighborList(ParentPosition(*current), current->pos)) {
            // Each route to a cell gets its own node, so one cell can be queued several times with
            // different costs and turns.
            NodeElement& node = MakeNode(cell);
            RecalculateCost(node, *current);
            next.push_back(&node);
        }
        for (NodeElement* node : next)
            if (node->t <= MaxTurns && !closeList.contains(node->pos)) openList.Enqueue(node, node->f());
    }

    std::vector<GridPosition> path;
    // Walks from the goal back to the start, hence the reverse. With nothing found the path stays
    // empty.
    for (NodeElement* n = found; n; n = n->parent) path.push_back(n->pos);
    std::reverse(path.begin(), path.end());
    return path;
}

// Reflects the latest FindPath, including the goal cell when it was reached, since a cell is
// closed before the goal test.
std::vector<GridPosition> PathFinderAStar::ClosedObjects() const {
    std::vector<GridPosition> cells;
    cells.reserve(closeList.size());
    for (const auto& [pos, node] : closeList) cells.push_back(pos);
    return cells;
}
