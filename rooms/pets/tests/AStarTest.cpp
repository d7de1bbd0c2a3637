// The pets' path search on small grids drawn as text, and the open heap's
// order between equal scores, which decides which of several equal paths
// the pet walks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rooms/pets/AStar.h"
#include "rooms/pets/BinaryHeap.h"

using rooms::pets::AStar;
using rooms::pets::AStarGrid;
using rooms::pets::BinaryHeap;
using rooms::pets::makeGrid;

namespace {

// Rows from the top, '#' a wall, anything else open.
AStarGrid gridOf(const std::vector<std::string>& rows) {
    const int columns = static_cast<int>(rows.front().size());
    AStarGrid grid = makeGrid(columns, static_cast<int>(rows.size()));
    // The grid is indexed column first while the text reads row first, so a '#' third in the
    // second row becomes the wall at x 2, y 1. No row may be longer than the first, which sets the
    // number of columns.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) grid[c][r].isWall = rows[r][c] == '#';
    return grid;
}

// The path as "x,y" pairs joined by spaces.
std::string walk(AStar& finder, AStarGrid& grid, int sx, int sy, int ex, int ey) {
    std::string text;
    // The result leaves out the start and includes the end, so an empty text stands both for no
    // way through and for a start that is already the end.
    for (auto* node : finder.search(grid[static_cast<std::size_t>(sx)][static_cast<std::size_t>(sy)],
                                    grid[static_cast<std::size_t>(ex)][static_cast<std::size_t>(ey)])) {
        if (!text.empty()) text += ' ';
        text += std::to_string(node->position.x) + "," + std::to_string(node->position.y);
    }
    return text;
}

const std::vector<std::string> OPEN = {".....", ".....", ".....", ".....", "....."};

struct Case {
    const char* name;
    std::vector<std::string> rows;
    int sx, sy, ex, ey;
    const char* path;
};

// Steps go sideways, up or down, not diagonally. In the last case (1,2) and (2,1) touch at a
// corner, yet the expected way dips through row 3 in six steps where diagonals would take four.
const Case CASES[] = {
    {"straight along a row", OPEN, 0, 1, 4, 1, "1,1 2,1 3,1 4,1"},
    {"equal paths corner to corner: the heap's order picks the first column down", OPEN, 0, 0, 4, 4,
     "1,0 1,1 1,2 1,3 1,4 2,4 3,4 4,4"},
    {"equal paths to the middle of the far column", OPEN, 0, 0, 4, 2, "1,0 1,1 1,2 2,2 3,2 4,2"},
    {"around a wall", {".....", "..#..", "..#..", "..#..", "....."}, 0, 2, 4, 2, "1,2 1,1 1,0 2,0 3,0 3,1 3,2 4,2"},
    {"start surrounded by walls", {".#...", "##...", ".....", ".....", "....."}, 0, 0, 4, 4, ""},
    {"a wall cuts the card", {"..#..", "..#..", "..#..", "..#..", "..#.."}, 0, 2, 4, 2, ""},
    {"an end that is a wall", {".....", ".....", "....#", ".....", "....."}, 0, 2, 4, 2, ""},
    {"start equals end", OPEN, 2, 2, 2, 2, ""},
    {"a start that is a wall is still left", {".....", ".....", "#....", ".....", "....."}, 0, 2, 4, 2,
     "1,2 2,2 3,2 4,2"},
    {"daubed cells of a card", {"#####", "##.##", "..#..", "#...#", "#####"}, 0, 2, 4, 2,
     "1,2 1,3 2,3 3,3 3,2 4,2"},
};

TEST(AStarTest, FindsTheShortestWayOverOpenCells) {
    for (const Case& c : CASES) {
        AStarGrid grid = gridOf(c.rows);
        AStar finder(grid);
        EXPECT_EQ(walk(finder, grid, c.sx, c.sy, c.ex, c.ey), c.path) << c.name;
    }
}

TEST(AStarTest, ASecondSearchMatchesAFreshOne) {
    for (const Case& c : CASES) {
        AStarGrid grid = gridOf(c.rows);
        AStar finder(grid);
        // Two searches between opposite corners leave their marks on the nodes, which belong to
        // the grid and outlast a search. If the third search did not start clean, cells closed
        // earlier could change its path.
        walk(finder, grid, 0, 0, 4, 4);
        walk(finder, grid, 4, 4, 0, 0);
        EXPECT_EQ(walk(finder, grid, c.sx, c.sy, c.ex, c.ey), c.path) << c.name;
    }
}

TEST(AStarTest, AnUnreachableEndExpandsEveryReachableCell) {
    AStarGrid grid = gridOf({".....", ".....", "....#", ".....", "....."});
    AStar finder(grid);
    EXPECT_EQ(walk(finder, grid, 0, 2, 4, 2), "");
    int closed = 0;
    for (auto& column : grid)
        for (auto& node : column) closed += node.closed;
    // 25 cells less the one wall: the start is closed too, the walled end is not.
    EXPECT_EQ(closed, 24);
    // A node is listed when first reached and again when expanded.
    const std::set<rooms::pets::AStarNodeVO*> touched(finder.evaluatedTiles().begin(), finder.evaluatedTiles().end());
    EXPECT_EQ(touched.size(), 24u);
}

TEST(AStarTest, TheGridLinksEachNodeToTheOneBuiltBefore) {
    AStarGrid grid = makeGrid(5, 5);
    EXPECT_EQ(grid[0][0].next, nullptr);
    // Links run down a column and then on to the next, so the top of the second column points to
    // the bottom of the first, and the very first node ends the chain with null.
    EXPECT_EQ(grid[0][1].next, &grid[0][0]);
    EXPECT_EQ(grid[1][0].next, &grid[0][4]);
    EXPECT_EQ(grid[3][2].position.x, 3);
    EXPECT_EQ(grid[3][2].position.y, 2);
}

struct Scored {
    int score;
    char tag;
    bool operator==(const Scored&) const = default;
};

std::string popAll(const std::vector<Scored>& pushes) {
    BinaryHeap<Scored> heap([](const Scored& s) { return s.score; });
    for (const Scored& s : pushes) heap.push(s);
    std::string order;
    while (heap.size() > 0) order += heap.pop().tag;
    return order;
}

// The lowest score leaves first; ties depend on the swaps. In the first case c (2) rises over a,
// giving c, b, a. Popping c moves the last element, a, to the root, where it stays because b is
// not lower, so the order is "cab" and not that of a stable sort by accident.
TEST(BinaryHeapTest, EqualScoresLeaveInTheOrderTheSwapsGive) {
    const struct {
        std::vector<Scored> pushes;
        const char* order;
    } cases[] = {
        {{{3, 'a'}, {3, 'b'}, {2, 'c'}}, "cab"},
        {{{1, 'a'}, {3, 'b'}, {3, 'c'}}, "acb"},
        {{{5, 'a'}, {4, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}}, "edcba"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(popAll(c.pushes), c.order);
}

TEST(BinaryHeapTest, ARescoredElementRisesToItsPlace) {
    std::vector<int> scores = {4, 5, 6, 7};
    BinaryHeap<int> heap([&](const int& i) { return scores[static_cast<std::size_t>(i)]; });
    for (int i = 0; i < 4; ++i) heap.push(i);
    scores[3] = 1;
    // The heap reads scores through the callback and cannot notice that element 3 fell from 7 to
    // 1. Rescoring lifts it above element 0 with its 4, and reset() then drops the two still
    // inside.
    heap.rescoreElement(3);
    EXPECT_EQ(heap.pop(), 3);
    EXPECT_EQ(heap.pop(), 0);
    heap.reset();
    EXPECT_EQ(heap.size(), 0u);
}

} // namespace
