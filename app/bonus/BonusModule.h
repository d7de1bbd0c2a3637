#pragma once
// The bonuses as the root owns them: the spin count, the bonus stores, the
// prize wheel and the slot machine over the economy, and the daily gifts.
#include <memory>

#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"

namespace bingo {

struct BonusModule {
    std::unique_ptr<ShellBonus> bonus;
    std::unique_ptr<ShellDailyGifts> dailyGifts;
};

} // namespace bingo
