#pragma once
// The texts the slot machine screen shows for a board's prize (what a board
// pays is bonus/draws/SlotPayout.h), and the header of a screen opened from
// a room.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonus/draws/SlotPayout.h"

namespace bonus {

// The banner's text for a symbol's prize.
std::string winText(const std::string& symbol, const SlotPrize& prize);
// A coin amount for the pay-table panel: a comma before the last three
// digits of four or more.
std::string panelCoins(const std::string& amount);

// The header of a screen opened from a room, mirroring the card purchase
// screen's countdown.
struct SlotHeader {
    std::string frame;     // "seconds", "balls", "bingos" or "mainMenu"
    bool backButton = false;
    std::string restText, restNumber;
};
// The header for the purchase screen's rest text and number; `shown` is what
// the header shows now (its number stays when the new one is "0").
SlotHeader mirrorHeader(const std::string& restText, const std::string& restNumber, bool cardsInPlay,
                        const SlotHeader& shown);

} // namespace bonus
