/*
 * Sorts the entries of a claimed list into card shapes and answers quest kinds from the counts.
 * bingoShapeOf splits the list into entries and each entry into cell codes, then compares the
 * codes with the fixed lines below; shapeEvents picks one of the resulting counts by name. The
 * comparisons are independent of each other, so one entry can raise several counts.
 */
#include "standins/gameservice/service/bingo/BingoShape.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/bingo/PatternDescription.h"

namespace gs {

namespace {

using Line = std::array<const char*, 5>;

// The entry's first five codes are the line's, in order: the client's test,
// so a column listed backwards is no column.
bool isLine(const std::vector<std::string>& codes, const Line& line) {
    // Guards the indexing below against a short entry. Codes after the fifth are not looked at.
    if (codes.size() < line.size()) return false;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (codes[i] != line[i]) return false;
    return true;
}

// A code is the column digit followed by the row digit: "21" is column 2, row 1. The lines of
// kRows therefore vary the first digit and those of kColumns the second.
constexpr Line kCorners = {"11", "15", "33", "51", "55"};
constexpr Line kDiagonals[] = {{"11", "22", "33", "44", "55"}, {"15", "24", "33", "42", "51"}};
constexpr Line kColumns[] = {{"11", "12", "13", "14", "15"},
                             {"21", "22", "23", "24", "25"},
                             {"31", "32", "33", "34", "35"},
                             {"41", "42", "43", "44", "45"},
                             {"51", "52", "53", "54", "55"}};
constexpr Line kRows[] = {{"11", "21", "31", "41", "51"},
                          {"12", "22", "32", "42", "52"},
                          {"13", "23", "33", "43", "53"},
                          {"14", "24", "34", "44", "54"},
                          {"15", "25", "35", "45", "55"}};

} // namespace

BingoShape bingoShapeOf(const std::string& claimedList, bool tutorialRoom, const std::bitset<25>& thunderCells) {
    BingoShape shape;
    const std::vector<std::string> entries = rt::splitText(claimedList, "|");
    if (tutorialRoom || entries.size() <= 1) return shape;
    for (const std::string& entry : entries) {
        if (entry.empty()) continue;
        const std::vector<std::string> codes = rt::splitText(entry, ",");
        if (std::find(codes.begin(), codes.end(), "33") != codes.end()) ++shape.centre;
        // An entry counts once however many thunder cells it holds, and a code that cellOfCode
        // cannot read is passed over.
        if (std::any_of(codes.begin(), codes.end(), [&](const std::string& code) {
                const std::optional<int> cell = cellOfCode(code);
                return cell && thunderCells.test(static_cast<std::size_t>(*cell));
            }))
            ++shape.thunder;
        if (isLine(codes, kCorners)) ++shape.corners;
        for (std::size_t c = 0; c < 5; ++c)
            if (isLine(codes, kColumns[c])) ++shape.columns[c];
        for (const Line& row : kRows)
            if (isLine(codes, row)) ++shape.rows;
        // "11,22,33,44,55" has by now raised centre by one through its "33" and raises diagonals
        // by one here.
        for (const Line& diagonal : kDiagonals)
            if (isLine(codes, diagonal)) ++shape.diagonals;
    }
    return shape;
}

int shapeEvents(const BingoShape& shape, const std::string& questKind) {
    static const char* const kColumnKinds[] = {"BingosB", "BingosI", "BingosN", "BingosG", "BingosO"};
    // The names in kColumnKinds must keep the order of shape.columns: "BingosN" is index 2, the
    // count of the third column.
    for (std::size_t c = 0; c < 5; ++c)
        if (questKind == kColumnKinds[c]) return shape.columns[c];
    if (questKind == "BingosHorizontal") return shape.rows;
    if (questKind == "BingosCenter") return shape.centre;
    if (questKind == "BingosCorner") return shape.corners;
    if (questKind == "BingosDiagonal") return shape.diagonals;
    return 0;
}

} // namespace gs
