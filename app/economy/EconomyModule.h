#pragma once
// The economy as the root owns it: the player's economy over the loaded
// record, and the last refund check at a record load with the notice it kept.
#include <memory>
#include <optional>
#include <string>

#include "app/economy/RefundCheck.h"
#include "app/economy/ShellEconomy.h"

namespace bingo {

struct EconomyModule {
    std::unique_ptr<ShellEconomy> economy;
    std::optional<RefundOutcome> refundOutcome;
    std::string refundNotice;
};

} // namespace bingo
