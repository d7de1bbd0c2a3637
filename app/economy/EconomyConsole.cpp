// The console's currencies: they change through the economy, as real play
// changes them; its lost connection is the economy's session room's.
#include <string_view>

#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "app/economy/ShellEconomy.h"
#include "framework/locale/Locale.h"
#include "service/FBManager.h"
#include "standins/gameservice/service/Service.h"

namespace bingo {

namespace {

class EconomyCheats final : public ConsoleEconomy {
public:
    EconomyCheats(LateNeighbour<ShellEconomy> economy, LateNeighbour<gs::Service> service,
                  LateNeighbour<svc::FBManager> login)
        : m_economy(economy), m_service(service), m_login(login) {}

    long long coinBalance() override {
        ShellEconomy* economy = m_economy.get();
        return economy ? economy->coins() : 0;
    }
    void addCoins(long long amount, const std::string& reason) override {
        if (ShellEconomy* economy = m_economy.get()) economy->coinMirror().addCoins(amount, reason);
    }
    void addTickets(long long amount) override {
        ShellEconomy* economy = m_economy.get();
        if (!economy) return;
        // The service owns the tickets too: a developer's own service
        // accounts for the console's.
        if (amount > 0) record(gs::Ledger::kTickets, amount);
        economy->ticketCounter().addTickets(amount);
    }
    void ticketLog(const std::string& reason, long long amount) override {
        if (ShellEconomy* economy = m_economy.get()) economy->ticketCounter().log(reason, amount);
    }
    void addXP(long long xp) override {
        ShellEconomy* economy = m_economy.get();
        if (!economy || xp <= 0) return;
        // The service owns the experience: a developer's own service accounts
        // for the console's, as it applies the console's coin credits.
        record(gs::Ledger::kXp, xp);
        economy->experience().addXP(static_cast<std::uint32_t>(xp));
    }
    void addPowerUp(const std::string& id, unsigned amount) override {
        if (ShellEconomy* economy = m_economy.get()) economy->powerUpInventory().add(id, amount);
    }
    void doReconnect() override {
        // As if the room connection had dropped: the room's own notice text.
        ShellEconomy* economy = m_economy.get();
        if (auto* session = economy ? economy->session() : nullptr)
            session->showLostConnection(fw::Locale::i()->getString("IDS_TAVI_ROOM_DISCONNECT").value_or(""));
    }

private:
    void record([[maybe_unused]] std::string_view attribute, [[maybe_unused]] long long amount) {
        [[maybe_unused]] gs::Service* service = m_service.get();
        [[maybe_unused]] svc::FBManager* login = m_login.get();
#ifdef BINGO_DEV_BUILD
        if (service && login) service->ledger().record(login->connectionUserId(), "console", attribute, amount);
#endif
    }

    LateNeighbour<ShellEconomy> m_economy;
    LateNeighbour<gs::Service> m_service;
    LateNeighbour<svc::FBManager> m_login;
};

} // namespace

std::shared_ptr<ConsoleEconomy> consoleEconomy(const std::unique_ptr<ShellEconomy>& economy,
                                               const std::unique_ptr<gs::Service>& service,
                                               const std::unique_ptr<svc::FBManager>& login) {
    return std::make_shared<EconomyCheats>(LateNeighbour<ShellEconomy>::of(economy),
                                           LateNeighbour<gs::Service>::of(service),
                                           LateNeighbour<svc::FBManager>::of(login));
}

} // namespace bingo
