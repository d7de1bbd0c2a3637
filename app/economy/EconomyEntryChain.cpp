// The entry chain's reset of the player's experience, in the economy, and
// its refund check armed for the next load of the record.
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

private:
    EconomyModule& m_module;
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<EntryChainEconomy> entryChainEconomy(EconomyModule& economy) {
    return std::make_shared<ChainEconomy>(economy);
}

} // namespace bingo
