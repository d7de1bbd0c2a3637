// The board's arithmetic on fixed boards: which blocks a daub removes, where
// the rest fall, when a column empties, and where the thunder markers go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/panda/PandaBoard.h"

using rooms::panda::PandaBoard;

namespace {

// A board written row by row from the top, one colour digit per cell.
PandaBoard::Colours byRows(const std::vector<std::string>& rows) {
    // The board stores its colours column by column, so the cell in row 3 of column 1 is at index
    // 1 * 5 + 3 = 8.
    PandaBoard::Colours colours{};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) colours[static_cast<std::size_t>(c * 5 + r)] = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] - '0';
    return colours;
}

// The board's colours row by row, '.' for an empty cell.
std::vector<std::string> rowsOf(const PandaBoard& board) {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
        std::string row;
        for (int c = 0; c < 5; ++c) {
            const int colour = board.colourAt(r, c);
            row += colour == PandaBoard::EMPTY ? '.' : static_cast<char>('0' + colour);
        }
        rows.push_back(row);
    }
    return rows;
}

// Each colour is (row + column) mod 4, with row 4 repeating row 0, so no two cells sharing an edge
// have the same colour and every group is a single block.
const std::vector<std::string> kMixed = {
    "01230",
    "12301",
    "23012",
    "30123",
    "01230",
};

// One daub on a fixed board: the cell hit, how many blocks go with it, and the board once the rest
// has fallen.
struct RemovalCase {
    std::string name;
    std::vector<std::string> board;
    int row, column;
    std::size_t removed;
    std::vector<std::string> after; // after removal and gravity
};

class Removal : public ::testing::TestWithParam<RemovalCase> {};

// Removal and falling are separate calls: the first only empties cells, the second closes the
// gaps. In the first case column 0 reads 0, 1, 2, 3, 0, loses its lowest block and ends as empty,
// 0, 1, 2, 3.
TEST_P(Removal, RemovesTheJoinedColourAndTheRestFalls) {
    const RemovalCase& c = GetParam();
    PandaBoard board;
    board.setUp(byRows(c.board));
    EXPECT_EQ(board.removeGroup(c.row, c.column).size(), c.removed);
    board.applyGravity();
    EXPECT_EQ(rowsOf(board), c.after);
}

// In the second case six 0s join through the left column and row 2, and the 1 enclosed by them
// falls from row 1 to row 2. In the checkerboard the middle 0 touches other 0s only at its
// corners, which does not join them, so it goes alone.
INSTANTIATE_TEST_SUITE_P(
    FixedBoards, Removal,
    ::testing::Values(
        RemovalCase{"ASingleBlockGoesAlone", kMixed, 4, 0, 1,
                    {".1230", "02301", "13012", "20123", "31230"}},
        RemovalCase{"AWholeColourRegionGoesAtOnce",
                    {"00111", "01222", "00013", "33333", "22222"}, 0, 0, 6,
                    {"...11", "..122", ".1213", "33333", "22222"}},
        RemovalCase{"AColumnEmptiedByOneRegion",
                    {"01111", "02222", "03333", "01111", "02222"}, 2, 0, 5,
                    {".1111", ".2222", ".3333", ".1111", ".2222"}},
        RemovalCase{"ARegionJoinedAcrossColumnsOnlyByEdges",
                    {"01010", "10101", "01010", "10101", "01010"}, 2, 2, 1,
                    {"01.10", "10001", "01110", "10101", "01010"}},
        RemovalCase{"TheWholeBoardOfOneColour",
                    {"22222", "22222", "22222", "22222", "22222"}, 3, 3, 25,
                    {".....", ".....", ".....", ".....", "....."}}),
    [](const auto& c) { return c.param.name; });

TEST(PandaBoardGravity, AColumnKeepsItsOrderAtTheBottom) {
    // Column 0 from the top: A=1, B=2, then three empties.
    PandaBoard board;
    board.setUp(byRows({"13333", "23333", "03333", "03333", "03333"}));
    ASSERT_EQ(board.removeGroup(4, 0).size(), 3u);
    // A view is the identity of a block and moves with it, so the views are read before the fall
    // and looked up again in rows 3 and 4.
    const int a = board.viewAt(0, 0), b = board.viewAt(1, 0);
    const std::vector<int> fell = board.applyGravity();
    EXPECT_EQ(rowsOf(board)[3][0], '1');
    EXPECT_EQ(rowsOf(board)[4][0], '2');
    EXPECT_EQ(board.viewAt(3, 0), a);
    EXPECT_EQ(board.viewAt(4, 0), b);
    // Counts only the blocks that moved, the 1 and the 2; the full columns beside them stay out.
    EXPECT_EQ(fell.size(), 2u);
    // The emptied cells hold the removed views, hidden.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(board.colourAt(r, 0), PandaBoard::EMPTY);
    EXPECT_GE(board.viewAt(0, 0), 0);
    EXPECT_EQ(board.topRow(0), 3);
    EXPECT_FALSE(board.columnEmpty(0));
}

// Groups are worked out from the present places of the blocks. Column 1 holds a 1 over four 0s,
// and once those are gone the 1 lands in row 4 beside the 1 of column 0, making a pair that did
// not exist at the start.
TEST(PandaBoardGravity, FallenBlocksMeetNewNeighbours) {
    // Removing the 0s of column 1 drops its 1 beside the 1 of column 0.
    PandaBoard board;
    board.setUp(byRows({"21333", "30333", "30333", "30333", "10333"}));
    EXPECT_EQ(board.removeGroup(1, 1).size(), 4u);
    board.applyGravity();
    EXPECT_EQ(board.colourAt(4, 1), 1);
    EXPECT_EQ(board.removeGroup(4, 1).size(), 2u);
}

// A colour text needs exactly 25 numbers from 0 to 3. The refused ones have too few, a 4 at the
// end, a 26th entry, a letter, and a trailing comma with nothing after it.
TEST(PandaBoardText, ReadsOnlyWellFormedBoards) {
    EXPECT_TRUE(PandaBoard::readColours("2,1,3,1,0,2,2,2,0,3,2,1,1,1,0,3,3,2,0,3,1,1,3,3,1"));
    for (const char* bad : {"", "1,2,3", "2,1,3,1,0,2,2,2,0,3,2,1,1,1,0,3,3,2,0,3,1,1,3,3,4",
                            "2,1,3,1,0,2,2,2,0,3,2,1,1,1,0,3,3,2,0,3,1,1,3,3,1,0", "a,1,3,1,0,2,2,2,0,3,2,1,1,1,0,3,3,2,0,3,1,1,3,3,1",
                            "2,1,3,1,0,2,2,2,0,3,2,1,1,1,0,3,3,2,0,3,1,1,3,3,"})
        EXPECT_FALSE(PandaBoard::readColours(bad)) << bad;
    // The columns are the first and third entries. They must be different and between 0 and 4, so
    // "2,0,2,3" is refused although its other entries differ.
    EXPECT_EQ(PandaBoard::readPandaColumns("1,0,4,0"), std::make_pair(1, 4));
    for (const char* bad : {"2,0,2,3", "5,0,1,0", "-1,0,1,0", "1,0,4", "1,x,4,0", ""})
        EXPECT_FALSE(PandaBoard::readPandaColumns(bad)) << bad;
}

// Groups of two or more carry exactly one thunder marker, lone blocks none.
void expectOneMarkerPerGroup(PandaBoard& board, const std::array<std::string, 25>& specials) {
    // Collect groups by flooding a copy.
    std::array<bool, 25> seen{};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            if (seen[static_cast<std::size_t>(r * 5 + c)] || board.colourAt(r, c) == PandaBoard::EMPTY) continue;
            // Removing a group is the way to list its views, so it is done on a copy and the board
            // under test stays whole.
            PandaBoard copy = board;
            const std::vector<int> group = copy.removeGroup(r, c);
            int markers = 0;
            for (int view : group) {
                // `specials` is indexed by view, whereas `seen` goes by cell, row * 5 + column, so
                // each view is turned back into its cell below.
                markers += specials[static_cast<std::size_t>(view)] == "thunder" ? 1 : 0;
                const auto at = board.cellOf(view);
                seen[static_cast<std::size_t>(at->first * 5 + at->second)] = true;
            }
            EXPECT_EQ(markers, group.size() >= 2 ? 1 : 0) << "group at " << r << "," << c;
        }
}

TEST(PandaBoardMarkers, EveryGroupShowsOneThunderAfterEveryDaub) {
    PandaBoard board;
    board.setUp(byRows({"00111", "01222", "00013", "33333", "22230"}));
    std::array<std::string, 25> specials;
    specials.fill("normal");
    specials[5] = "thunder"; // a lone marker left over: it goes
    std::mt19937_64 random(7);
    board.markerPass(specials, random);
    expectOneMarkerPerGroup(board, specials);
    // These are places on the board as it stands after the earlier falls. The daubs take seven 3s,
    // then a lone 0, then three 2s in the bottom row, so both groups and a single block are
    // covered.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{3, 0}, {4, 4}, {4, 1}}) {
        board.removeGroup(r, c);
        board.applyGravity();
        // An emptied cell still holds the view of its removed block, and that view's entry may say
        // thunder. It is reset before the next pass.
        for (int v = 0; v < 25; ++v)
            if (board.cellOf(v) && board.colourAt(board.cellOf(v)->first, board.cellOf(v)->second) == PandaBoard::EMPTY)
                specials[static_cast<std::size_t>(v)] = "normal";
        board.markerPass(specials, random);
        expectOneMarkerPerGroup(board, specials);
    }
}

// Every row has four equal blocks side by side, so there are groups that would get a marker. With
// a gift on every block the pass has no free one to choose and must leave all 25 entries alone.
TEST(PandaBoardMarkers, AGroupWhoseChosenBlockHoldsAGiftWaits) {
    PandaBoard board;
    board.setUp(byRows({"01111", "12222", "23333", "30000", "01111"}));
    std::array<std::string, 25> specials;
    specials.fill("gift_Box");
    std::mt19937_64 random(3);
    board.markerPass(specials, random);
    for (const auto& s : specials) EXPECT_EQ(s, "gift_Box");
}

} // namespace
