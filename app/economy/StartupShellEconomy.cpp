// The root's side of the economy: what it still provides the economy itself,
// and the refund check run at once. The economy module
// (app/economy/EconomyModule.cpp) makes the economy, opens its session room
// and repairs its stored counters.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "app/Main.h"

#include <cmath>

#include "lobby/Notices.h"
#include "platform/Platform.h"
#include <algorithm>
#include "framework/locale/Locale.h"
#include "lobby/MainMenu.h"

namespace bingo {

void StartupShell::createEconomy() {
    if (m_economyModule->economy) return;
    // What the root still provides the economy itself: the steps of
    // features with no owner of their own yet (the top bar, the loading
    // overlay, tracking, the lobby's catalogue and chain, the session
    // room's screens). A local class reaches the shell's steps as the shell does.
    class RootServices final : public EconomyRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void showLoading(const std::string& text) override {
            if (Bingo* game = Main::game()) game->showLoading(text);
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        void startPromotions() override {
            if (m_shell.m_lobbyModule->lobbyChain) m_shell.m_lobbyModule->lobbyChain->initPromotions();
        }
        void fillSessionScreens(svc::SessionHooks& hooks) override { m_shell.fillSessionHooks(hooks); }

    private:
        StartupShell& m_shell;
    };
    m_economyModule->createEconomy(std::make_shared<RootServices>(*this));
}

void StartupShell::verifyRefundNow() {
    RefundCheckSteps r;
    r.disabled = [this] { return m_startupModule->login->switches().disableRefund; };
    r.pay = [this] {
        if (!m_economyModule->economy) return std::string();
        round::RefundPayment pay;
        pay.addTickets = [this](int owed) { m_economyModule->economy->ticketCounter().addTickets(owed); };
        pay.addPowerUps = [this](const std::string& id, int count) {
            m_economyModule->economy->powerUpInventory().add(id, static_cast<unsigned>(count));
        };
        pay.text = [](const std::string& id) {
            auto* locale = fw::Locale::i();
            return locale ? locale->getString(id).value_or(id) : id;
        };
        pay.log = [](const std::string& line) { fw::Dev::log(line); };
        // No room costs more than its four cards: a larger stored refund is not one.
        if (const content::Rooms* rooms = m_lobbyModule->lobby.rooms ? m_lobbyModule->lobby.rooms() : nullptr)
            for (const auto& [id, room] : rooms->roomsData())
                pay.highestTicketPrice = std::max(pay.highestTicketPrice, room.cardPrices.back());
        std::string text = round::payAtStart(m_economyModule->economy->ticketRefunds(), m_economyModule->economy->powerUpRefunds(), pay);
        // What was given back is the player's now: it goes with the record.
        if (!text.empty()) m_startupModule->save->save();
        return text;
    };
    r.setRefundNotice = [this](const std::string& text) {
        m_economyModule->refundNotice = text;
        if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->setRefundNotice(text);
    };
    r.refreshTickets = [this] { m_economyModule->economy->refresh("Tickets"); };
    r.merging = [] { return svc::UpSell::isMerging(); };
    r.lobbyShown = [] {
        auto* manager = fw::UIManager::i();
        return dynamic_cast<lobby::MainMenu*>(manager->screen().get()) != nullptr;
    };
    r.runPopupChain = [this] {
        if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->doAnimations();
    };
    m_economyModule->refundOutcome = verifyRefund(r);
}

} // namespace bingo
