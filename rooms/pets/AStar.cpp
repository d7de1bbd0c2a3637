/*
 * Builds the grid of nodes and runs the A* search over it. The heap m_open hands out the open node
 * of lowest f, while cost, parent and flags live in the nodes themselves, so search() first has to
 * wipe those the previous search listed in m_evaluated. The path it returns consists of pointers
 * into the caller's grid.
 */
#include "rooms/pets/AStar.h"

#include <algorithm>
#include <cstdlib>

namespace rooms::pets {

AStarGrid makeGrid(int columns, int rows) {
    // Each column has its full size from here on, so the `next` pointers stay valid. A copy of the
    // grid would still point into the original.
    AStarGrid grid(static_cast<std::size_t>(columns), std::vector<AStarNodeVO>(static_cast<std::size_t>(rows)));
    AStarNodeVO* previous = nullptr;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            AStarNodeVO& node = grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            node.position = {c, r};
            node.next = previous;
            previous = &node;
        }
    return grid;
}

AStarNodeVO* AStar::at(int x, int y) {
    if (x < 0 || static_cast<std::size_t>(x) >= m_grid.size()) return nullptr;
    auto& column = m_grid[static_cast<std::size_t>(x)];
    if (y < 0 || static_cast<std::size_t>(y) >= column.size()) return nullptr;
    return &column[static_cast<std::size_t>(y)];
}

std::vector<AStarNodeVO*> AStar::search(AStarNodeVO& start, const AStarNodeVO& end) {
    if (m_open) {
        // Walls and positions are left alone. A node can be listed twice, once when reached and
        // once when expanded, which does no harm here.
        for (AStarNodeVO* node : m_evaluated) {
            node->f = node->g = node->h = 0;
            node->closed = node->visited = false;
            node->debug.clear();
            node->parent = nullptr;
        }
        m_evaluated.clear();
        // A search that found its end may have left nodes in the heap.
        m_open->reset();
    } else {
        m_open = std::make_unique<BinaryHeap<AStarNodeVO*>>([](AStarNodeVO* const& node) { return node->f; });
    }

    m_open->push(&start);
    while (m_open->size() > 0) {
        AStarNodeVO* current = m_open->pop();
        if (current->position == end.position) {
            std::vector<AStarNodeVO*> path;
            // The start is the one node on the way without a parent, so it is left out, and a
            // search from a cell to itself gives an empty path.
            for (AStarNodeVO* node = current; node->parent; node = node->parent) path.push_back(node);
            std::reverse(path.begin(), path.end());
            return path;
        }
        current->closed = true;
        m_evaluated.push_back(current);

        const GridPoint p = current->position;
        const GridPoint around[] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (const GridPoint& q : around) {
            AStarNodeVO* neighbour = at(q.x, q.y);
            if (!neighbour || neighbour->closed || neighbour->isWall) continue;
            const int cost = current->g + 1;
            const bool wasVisited = neighbour->visited;
            if (!wasVisited) m_evaluated.push_back(neighbour);
            if (wasVisited && cost >= neighbour->g) continue;
            neighbour->visited = true;
            neighbour->parent = current;
            // Counts the steps as if there were no walls, which is never too many, so the end's
            // first pop gives a shortest path. From (1, 1) to (4, 2) it is 3 + 1 = 4.
            if (neighbour->h == 0)
                neighbour->h = std::abs(q.x - end.position.x) + std::abs(q.y - end.position.y);
            neighbour->g = cost;
            neighbour->f = neighbour->g + neighbour->h;
            // The heap reads f through the node, so the new f must be in place before this call.
            if (wasVisited) m_open->rescoreElement(neighbour);
            else m_open->push(neighbour);
        }
    }
    return {};
}

} // namespace rooms::pets
