// The refund check at a load of the player's record: the tickets and
// power-ups of rounds an earlier run bought and never played are paid back
// through the economy, the record saved with them, and the notice handed to
// the lobby's entry popups, which show it once the lobby is on screen.
#include <algorithm>

#include "app/economy/EconomyModule.h"
#include "app/startup/StartupModule.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "round/engine/Refunds.h"
#include "service/FBManager.h"
#include "service/GuestMerge.h"

namespace bingo {

// The check is armed once the record has loaded at start-up, so a refund an
// earlier run left is paid at once: armed for the next load only, it waited
// for a reload that a session seldom makes (a new session, a guest switch),
// and the tickets stayed in the local store. With nothing owed it stays
// armed for the next load, which starts the lobby's popups as before.
void EconomyModule::refundAtNextLoad() {
    if (!m_startup.save) return;
    const bool owed =
        economy && (economy->ticketRefunds().verifyRefund() > 0 || economy->powerUpRefunds().verifyRefund());
    if (owed && m_startup.save->loadedData()) {
        verifyRefundNow();
        return;
    }
    m_startup.save->setLoadedFunction(m_lifetime.guard([this] { verifyRefundNow(); }));
}

void EconomyModule::verifyRefundNow() {
    RefundCheckSteps r;
    r.disabled = [this] { return m_startup.login->switches().disableRefund; };
    r.pay = [this] {
        if (!economy) return std::string();
        round::RefundPayment pay;
        pay.addTickets = [this](int owed) { economy->ticketCounter().addTickets(owed); };
        pay.addPowerUps = [this](const std::string& id, int count) {
            economy->powerUpInventory().add(id, static_cast<unsigned>(count));
        };
        pay.text = [](const std::string& id) {
            auto* locale = fw::Locale::i();
            return locale ? locale->getString(id).value_or(id) : id;
        };
        pay.log = [](const std::string& line) { fw::Dev::log(line); };
        // No room costs more than its four cards: a larger stored refund is not one.
        if (const content::Rooms* rooms = m_side ? m_side->catalogue() : nullptr)
            for (const auto& [id, room] : rooms->roomsData())
                pay.highestTicketPrice = std::max(pay.highestTicketPrice, room.cardPrices.back());
        std::string text = round::payAtStart(economy->ticketRefunds(), economy->powerUpRefunds(), pay);
        // What was given back is the player's now: it goes with the record.
        if (!text.empty()) m_startup.save->save();
        return text;
    };
    const LateNeighbour<lobby::EntryChain> chain = m_later.entryChain;
    r.setRefundNotice = [this, chain](const std::string& text) {
        refundNotice = text;
        if (lobby::EntryChain* entry = chain.get()) entry->setRefundNotice(text);
    };
    r.refreshTickets = [this] { economy->refresh("Tickets"); };
    r.merging = [] { return svc::UpSell::isMerging(); };
    r.lobbyShown = [] {
        auto* manager = fw::UIManager::i();
        return dynamic_cast<lobby::MainMenu*>(manager->screen().get()) != nullptr;
    };
    r.runPopupChain = [chain] {
        if (lobby::EntryChain* entry = chain.get()) entry->doAnimations();
    };
    refundOutcome = verifyRefund(r);
}

} // namespace bingo
