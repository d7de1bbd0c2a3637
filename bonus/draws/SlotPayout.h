#pragma once
// What a finished slot board pays: the first active pay line, in line order,
// whose three symbols match (a wild stands in for any symbol; three wilds
// give a free spin instead of a prize), and the prize of its symbol at the
// player's band. The service pays by it and the screen shows by it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bonus/draws/SlotTables.h"

namespace bonus {

// The symbol names a board shows, [reel][row].
using SlotLabels = std::array<std::array<std::string, 3>, 3>;

struct SlotWin {
    enum class Kind { None, Prize, FreeSpin };
    Kind kind = Kind::None;
    int line = 0;          // from 1
    std::string symbol;    // the paying symbol
    bool threeAlike = false;  // three of the symbol, no wild
};

SlotWin checkWin(const SlotLabels& labels, const std::vector<PayLine>& lines, int activeLines);

struct SlotPrize {
    enum class Kind { None, Coins, Tickets, PowerUp };
    Kind kind = Kind::None;
    std::int64_t amount = 0;
    std::string powerUpId;
};

// The prize kind a symbol's name pays ("coins", "ti" for tickets, "pups").
SlotPrize::Kind prizeKindOf(const std::string& symbol);
// The prize of a symbol at the player's level; the power-up is picked from
// the symbol's list with pick(n) < n.
SlotPrize prizeOf(const std::string& symbol, const SlotTables& tables, std::int32_t level,
                  const std::function<std::size_t(std::size_t)>& pick);

} // namespace bonus
