/*
 * Runs the supplied steps in a fixed order and stops at the first that settles the outcome; paying
 * comes before the popup chain, so one pass never does both.
 */
#include "app/economy/RefundCheck.h"

namespace bingo {

RefundOutcome verifyRefund(const RefundCheckSteps& s) {
    if (s.disabled && s.disabled()) return RefundOutcome::Disabled;
    const std::string text = s.pay ? s.pay() : std::string();
    if (!text.empty()) {
        if (s.setRefundNotice) s.setRefundNotice(text);
        if (s.refreshTickets) s.refreshTickets();
        return RefundOutcome::Paid;
    }
    if (s.merging && s.merging()) return RefundOutcome::Nothing;
    // An unset check does not block the chain.
    if (s.lobbyShown && !s.lobbyShown()) return RefundOutcome::Nothing;
    if (!s.runPopupChain) return RefundOutcome::Nothing;
    s.runPopupChain();
    return RefundOutcome::PopupChain;
}

} // namespace bingo
