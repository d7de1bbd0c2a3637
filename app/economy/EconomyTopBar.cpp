// The top bar's seasonal reminder asks whether the economy's session room is connected.
#include "app/LateNeighbour.h"
#include "app/economy/ShellEconomy.h"
#include "app/lobby/TopBarProviders.h"

namespace bingo {

namespace {

class SessionReads final : public TopBarSessionReads {
public:
    explicit SessionReads(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    bool sessionConnected() override {
        ShellEconomy* economy = m_economy.get();
        return economy && economy->session() && economy->session()->connected();
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<TopBarSessionReads> topBarEconomy(const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<SessionReads>(LateNeighbour<ShellEconomy>::of(economy));
}

} // namespace bingo
