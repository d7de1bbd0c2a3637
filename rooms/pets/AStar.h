#pragma once
// The shortest way of orthogonal steps between two cells of a grid, never
// entering a wall: the A* search the pets card walks its pet by. The grid
// is built by the caller; its nodes are reused between searches of one
// finder, and only those the last search touched are reset.
#include <memory>
#include <string>
#include <vector>

#include "rooms/pets/BinaryHeap.h"

namespace rooms::pets {

struct GridPoint {
    int x = 0, y = 0;
    bool operator==(const GridPoint&) const = default;
};

struct AStarNodeVO {
    int h = 0;
    int f = 0;
    int g = 0;
    bool visited = false;
    bool closed = false;
    bool isWall = false;
    GridPoint position;
    std::string debug;
    AStarNodeVO* parent = nullptr;
    AStarNodeVO* next = nullptr; // the node built just before it; unused by the search
};

// grid[x][y] is the node at column x, row y.
using AStarGrid = std::vector<std::vector<AStarNodeVO>>;

class AStar {
public:
    // The grid must outlive the finder and keep its shape.
    explicit AStar(AStarGrid& grid) : m_grid(grid) {}

    // The path from the node after `start` up to `end`, inclusive; empty
    // when `end` cannot be reached or is `start` itself. The start is not
    // tested for being a wall.
    std::vector<AStarNodeVO*> search(AStarNodeVO& start, const AStarNodeVO& end);

    // Every node expanded or reached during the last search.
    const std::vector<AStarNodeVO*>& evaluatedTiles() const { return m_evaluated; }

private:
    AStarNodeVO* at(int x, int y);

    AStarGrid& m_grid;
    std::unique_ptr<BinaryHeap<AStarNodeVO*>> m_open;
    std::vector<AStarNodeVO*> m_evaluated;
};

// A grid of columns x rows open nodes, built column by column, each node
// linked to the one built before it.
AStarGrid makeGrid(int columns, int rows);

} // namespace rooms::pets
