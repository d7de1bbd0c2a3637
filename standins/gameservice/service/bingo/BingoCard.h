#pragma once
// The service's copy of one card of a round: its numbers, its daubs and
// covers, and what the power-ups it was given allow the client to send.
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "standins/gameservice/service/bingo/PandaJamBoard.h"

namespace gs {

constexpr int kCentreCell = 12;

struct BingoCard {
    std::array<int, 25> numbers{}; // column by column, 15 * c + 1 .. 15 * (c + 1) in column c
    std::bitset<25> daubed;
    bool won = false;
    bool claimed = false;            // its bingo was claimed, whether or not it won
    std::set<int> coverable;         // numbers a power-up result named for a cover
    int instantWinNumber = 0;        // the cell an instant-win result named
    std::set<int> coinCells;         // cells a coin power-up marked that no daub covered yet
    std::set<int> giftCells;         // cells a gift box marked that no daub covered yet
    // The cells that carry a thunder and those of a double thunder, drawn by
    // the room and told with the card's numbers.
    std::bitset<25> thunderCells, doubleThunderCells;
    std::map<int, int> pendingChanges; // cell -> number a randomizer result gave it
    int patternId = -1;              // pattern rooms: the entry this card plays
    bool patternChanged = false;     // its one "changePattern" of the round is used
    bool readySent = false;          // panda rooms: "pandaBingo" went out
    std::optional<PandaJamBoard> panda; // panda rooms: the card's board, drawn when first needed
    bool claimPending = false;       // bots: a claim is on its way
    // puppies rooms: the rows of the card's pet (column 0) and of its house
    // (column 4), drawn at the card's "startEndPath"
    std::optional<std::pair<int, int>> petRows;
    int pet = -1;        // its pet, 0 to 11
    std::string petItem; // the item its pet's house shows; "" for none
    // The collection item the card hides, told with its numbers; "" for none.
    std::string item;
    // panda rooms: the round's special panda when this card carries it, told
    // with the card's board and won with the card's pandas; "" for none.
    std::string specialPanda;

    // -1 when the number is not on the card.
    int cellOf(int number) const;
    // "n1,n2,...,n25," in cell order.
    std::string numbersText() const;
};

// Five distinct numbers per column from its 15; the centre starts daubed
// unless the room has no free centre.
BingoCard dealCard(std::mt19937_64& rng, bool freeCentre);

// Puppies rooms: the shortest way of orthogonal steps over daubed cells
// from the pet's cell (column 0, startRow) to the house's (column 4,
// endRow), each cell after the pet's as column + 1 then row + 1 ("23,33");
// "" when the daubs do not join them.
std::string petPath(const std::bitset<25>& daubed, int startRow, int endRow);

// A whole number from lo to hi, both included.
int drawBetween(std::mt19937_64& rng, int lo, int hi);

} // namespace gs
