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
    // The teardown's first phase: the economy lets go of every feature and the root.
    void release() {
        if (economy) economy->release();
    }
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() { economy.reset(); }

    std::unique_ptr<ShellEconomy> economy;
    std::optional<RefundOutcome> refundOutcome;
    std::string refundNotice;
};

} // namespace bingo
