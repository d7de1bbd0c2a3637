#pragma once
// The shape of a confirmed bingo: which lines of the card the claimed
// entries are, read as the client reads the "bingoConfirm" it is sent, so
// the service counts each shape the client's counters count. The service
// reads the list it confirmed itself, the complete entries of the room's
// pattern description on the card it dealt and daubed; a client's word
// plays no part.
#include <array>
#include <bitset>
#include <string>

namespace gs {

struct BingoShape {
    int centre = 0;                // entries holding the centre cell "33"
    int corners = 0;               // entries that are the four corners and the centre
    std::array<int, 5> columns{};  // entries that are column 1 (B) .. 5 (O)
    int rows = 0;                  // entries that are one of the five rows
    int diagonals = 0;             // entries that are either diagonal
    int thunder = 0;               // entries holding a thunder cell of the card
};

// The claimed list as "bingoConfirm" carries it: entries separated by "|",
// each the cell codes of one complete pattern separated by ",". A list of
// one entry (the panda and pets rooms' own claims) and a tutorial room's
// claim count nothing, as the client's classification gives them no shape.
// An entry is a line when its first five codes are the line's, in order;
// each entry counts for itself, so two rows count two. `thunderCells` are
// the card's cells (column by column, as BingoCard keeps them) that carry a
// thunder or a double thunder.
BingoShape bingoShapeOf(const std::string& claimedList, bool tutorialRoom, const std::bitset<25>& thunderCells = {});

// How many events of the surprise quest's kind `questKind` the shape is:
// "BingosB" .. "BingosO", "BingosHorizontal", "BingosCenter",
// "BingosCorner", "BingosDiagonal"; 0 for any other kind.
int shapeEvents(const BingoShape& shape, const std::string& questKind);

} // namespace gs
