#pragma once
// The service's answer to a spin of the daily spinner ("dailySpinnerSpun"):
// whether it paid, the prize the wheel stops on and the coins it paid. It is
// read against the wheel's own prize count: negative coins or a malformed
// answer is refused with a reason, never shown; a prize the wheel does not
// have is read with `onWheel` false.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "standins/gameservice/client/Message.h"

namespace bonus {

struct DailySpinAnswer {
    bool paid = false;
    // The prize's position on the wheel (paid only) and the coins paid.
    std::size_t prize = 0;
    std::int32_t coins = 0;
    std::int64_t balance = 0;
    // False for a prize the wheel does not have: the service paid it, the
    // wheel shows no prize, and the balance is still the vault's.
    bool onWheel = true;
    // Where the coin mirror's settlements stood when the answer came (set
    // by the app): a balance taken later than that is judged by it.
    std::uint64_t settledMark = 0;
};

// The answer of a "dailySpinnerSpun" message (the request id first), or
// none with the reason in `why`.
std::optional<DailySpinAnswer> readDailySpinAnswer(const gs::Message& message, std::size_t wheelPrizes,
                                                   std::string* why);

} // namespace bonus
