// The entry chain's reset of the player's experience, in the economy.
#include "app/LateNeighbour.h"
#include "app/economy/ShellEconomy.h"
#include "app/lobby/EntryChainNeighbours.h"

namespace bingo {

namespace {

class ChainEconomy final : public EntryChainEconomy {
public:
    explicit ChainEconomy(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    bool resetXp() override {
        ShellEconomy* economy = m_economy.get();
        if (!economy) return false;
        economy->experience().setXP(0);
        return true;
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<EntryChainEconomy> entryChainEconomy(const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<ChainEconomy>(LateNeighbour<ShellEconomy>::of(economy));
}

} // namespace bingo
