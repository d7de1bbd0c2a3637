// The lobby chain's calls on the economy: the journal of unconfirmed changes
// replayed, the counters repaired, the session room, the balances the
// transaction registry writes, and the refund check armed for the next
// record load.
#include <string>

#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "service/Session.h"

namespace bingo {

namespace {

class LateStepsEconomy final : public LobbyChainEconomy {
public:
    explicit LateStepsEconomy(EconomyModule& economy) : m_economy(economy) {}
    void recoverBackUps() override {
        if (m_economy.economy) m_economy.economy->recoverBackUps();
    }
    void repairCounters() override { m_economy.repairCounters(); }
    bool sessionExists() override { return svc::Session::instance() != nullptr; }
    std::string playerStatus() override {
        const ShellEconomy* e = m_economy.economy.get();
        if (!e) return {};
        return std::to_string(e->tickets()) + "T " + std::to_string(e->coins()) + "C " + std::to_string(e->xp()) + "X";
    }
    void refundAtNextLoad() override { m_economy.refundAtNextLoad(); }

private:
    EconomyModule& m_economy;
};

} // namespace

std::shared_ptr<LobbyChainEconomy> lobbyChainEconomy(EconomyModule& economy) {
    return std::make_shared<LateStepsEconomy>(economy);
}

} // namespace bingo
