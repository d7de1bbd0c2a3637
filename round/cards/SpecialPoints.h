#pragma once
// The rewards of one daub: the XP per number, the coins per daub of
// tournament and blackout rooms, and the effect of the cell's special
// (power-up energy, the instant-win counter, a round gift, the coin reward).
// Everything is booked into the round compensation at once, before any
// pop-up plays, so a pop-up cut short has booked its rewards already.
#include <functional>
#include <string>
#include <vector>

#include "round/controls/Compensation.h"

namespace bingo::round {

struct DaubContext {
    std::string roomType;
    int xpPerNumber = 0;
    int coinsPerNumber = 0;
    bool doubleXp = false;
    // The play world's charge count and the power-up panel's energy step.
    std::function<void(int charges)> addCharges;
    std::function<void()> addEnergy;
    std::function<void()> countInstantWin; // "instantWin_" + room id, saved at once
    std::function<void(const std::string& sound)> playSound;
};

// What the pop-up shows: its children, in the order they play, and texts.
struct DaubPopUp {
    std::vector<std::string> children; // of "specialPoints"
    std::string xpText;                // "+20 Xp"
    std::string coinsText;             // "+1coin", "+5coins"
    int xp = 0;
    int coins = 0;
};

class SpecialPoints {
public:
    // Books the daub of a cell of that special kind and says what to show.
    static DaubPopUp book(const std::string& special, const DaubContext& context, Compensation& compensation);
};

} // namespace bingo::round
