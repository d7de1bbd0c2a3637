#pragma once
// The daily spinner's spins, drawn and paid by the service. A spin is owed
// only by a recorded cause: the free spin, owed again 23 hours (82,800 s)
// after the last one was owed, a subscriber's extra spin once a UTC day (a
// player the social network said holds the game's subscription),
// and one for each paid spin the player's vault consumed ("spin_again",
// "spin_again_Mb"). In one transaction the spin is
// spent, drawn from the game data's "dailySpinner" prizes with the service's
// random source (the player's first spin ever lands on the prize marked for
// it), recorded, and exactly its coins paid into the vault (reason
// "dailybonus"). A "dailybonus" coin change of the client pays nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// The ledger's count of the spins owed (not in the player's record).
inline constexpr std::string_view kDailySpinnerSpins = "dailySpinnerSpins";

struct DailySpinnerResult {
    bool paid = false;
    // Why nothing was paid.
    std::string refusal;
    // The prize's position on the wheel (game data order) and its coins.
    std::size_t prize = 0;
    std::int64_t coins = 0;
    // The spin was paid before under the same request id: answered again
    // from its record, nothing spent or paid.
    bool replayed = false;
};

// Never throws for the player's state: a spin not owed, or a wheel without
// prizes, is refused and changes nothing. A request id already paid (a
// client re-asking a spin whose answer it lost) is answered from its record.
DailySpinnerResult spinDailySpinner(ServiceContext& context, std::mt19937_64& random, const std::string& userId,
                                    const std::string& request);

// The free spins due at nowMs: a recorded subscriber's extra spin, once per
// UTC day, and the free spin when none was owed in the 23 hours before.
void recordDailySpinnerDay(Ledger& ledger, const std::string& userId, std::int64_t nowMs);

} // namespace gs
