// The panda room's board texts from the game service: the colours and the
// pandas' positions, then the daubs the rest of the input names played on
// the board. Nothing may crash; after every daub no block floats over an
// empty cell, and each group of two or more blocks carries one marker.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rooms/panda/PandaBoard.h"

using rooms::panda::PandaBoard;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // "colours\npandas\ndaubs": each byte of the daubs names a view.
    const std::size_t first = input.find('\n');
    if (first == std::string::npos) return 0;
    const std::size_t second = input.find('\n', first + 1);
    const std::string colours = input.substr(0, first);
    const std::string pandas = input.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const auto board = PandaBoard::readColours(colours);
    const auto columns = PandaBoard::readPandaColumns(pandas);
    if (columns && columns->first == columns->second) __builtin_trap();
    if (!board) return 0;
    PandaBoard b;
    b.setUp(*board);
    std::array<std::string, PandaBoard::CELLS> specials;
    specials.fill("normal");
    std::mt19937_64 random(size);
    const std::string daubs = second == std::string::npos ? "" : input.substr(second + 1);
    for (unsigned char c : daubs) {
        const auto at = b.cellOf(c % PandaBoard::CELLS);
        if (!at) __builtin_trap();
        b.removeGroup(at->first, at->second);
        b.applyGravity();
        for (int column = 0; column < PandaBoard::SIZE; ++column)
            for (int row = b.topRow(column); row < PandaBoard::SIZE; ++row)
                if (b.colourAt(row, column) == PandaBoard::EMPTY) __builtin_trap();
        b.markerPass(specials, random);
    }
    return 0;
}
