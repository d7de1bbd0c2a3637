// The entry chain's reset of the player's experience, in the economy, its
// refund check armed for the next load of the record, the player's level
// and a notification gift's reward in the wallet.
#include "app/LateNeighbour.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/EntryChainNeighbours.h"

namespace bingo {

namespace {

class ChainEconomy final : public EntryChainEconomy {
public:
    explicit ChainEconomy(EconomyModule& module) : m_module(module), m_economy(LateNeighbour<ShellEconomy>::of(module.economy)) {}
    bool resetXp() override {
        ShellEconomy* economy = m_economy.get();
        if (!economy) return false;
        economy->experience().setXP(0);
        return true;
    }
    void refundAtNextLoad() override { m_module.refundAtNextLoad(); }
    int playerLevel() override {
        ShellEconomy* economy = m_economy.get();
        return economy ? static_cast<int>(economy->level()) : 1;
    }
    bool hasWallet() override { return m_economy.get() != nullptr; }
    std::string creditGift(int rewardType, long long amount, const std::vector<std::string>& powerUps) override {
        ShellEconomy* economy = m_economy.get();
        if (!economy) return {};
        if (rewardType == 0) {
            economy->ticketCounter().addTickets(static_cast<int>(amount));
            return "Tickets";
        }
        if (rewardType == 1) {
            economy->coinMirror().addCoins(amount, "push_notification", false);
            return "Money";
        }
        if (rewardType == 2) {
            economy->powerUpInventory().addDrawn(powerUps, static_cast<int>(amount));
            return "PowerUps";
        }
        return {};
    }

private:
    EconomyModule& m_module;
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<EntryChainEconomy> entryChainEconomy(EconomyModule& economy) {
    return std::make_shared<ChainEconomy>(economy);
}

} // namespace bingo
