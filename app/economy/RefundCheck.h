#pragma once
// Gives back, at the next load of the player record, what a run that ended
// before its paid round was played left owing: the tickets and power-ups go
// to the balances, the lobby keeps the notice for its popup chain, and the
// two stores are cleared so nothing is paid twice. With nothing owed, the
// lobby's popup chain runs instead (unless a guest merge is under way, or
// another screen is shown).
#include <functional>
#include <string>

namespace bingo {

struct RefundCheckSteps {
    std::function<bool()> disabled; // the bootstrap switch "disableRefund"
    // Pays and clears both stores; the notice text, empty when nothing was owed.
    std::function<std::string()> pay;
    std::function<void(const std::string& text)> setRefundNotice;
    std::function<void()> refreshTickets;
    std::function<bool()> merging;
    std::function<bool()> lobbyShown;
    std::function<void()> runPopupChain;
};

// One pass; what it did, for the log and the tests.
enum class RefundOutcome { Disabled, Paid, PopupChain, Nothing };
RefundOutcome verifyRefund(const RefundCheckSteps& steps);

} // namespace bingo
