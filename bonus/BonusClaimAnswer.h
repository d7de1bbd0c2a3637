#pragma once
// The service's answer to a claim of a daily or weekly bonus
// ("bonusCollected": the request id, "paid" or "refused", the bonus's kind
// and what it paid; a weekly claim's answer adds what the service drew: the
// power-up ids joined by commas, or the weekly collection's item). An answer of another kind, a negative amount or a
// malformed answer is refused with a reason and pays nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/gameservice/client/Message.h"

namespace bonus {

struct BonusClaimAnswer {
    bool paid = false;
    // What the service paid (0 when refused).
    std::int32_t amount = 0;
    // The power-ups' ids the service drew for a "powerUps" claim, in order.
    std::vector<std::string> powerUps;
    // The collection item the service drew for a "collections" claim; ""
    // when it gave none.
    std::string item;
    // The claim's request id, which the answer names.
    std::string request;
};

// The answer to a claim of `kind` ("dailyTickets", "powerUps", "tickets",
// "collections"),
// or none with the reason in `why`.
std::optional<BonusClaimAnswer> readBonusClaimAnswer(const gs::Message& message, std::string_view kind,
                                                     std::string* why);

} // namespace bonus
