// The room link's side of the economy: the player's level and the session
// a lost connection's popup restarts, once the economy is made.
#include "app/LateNeighbour.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLinkProviders.h"

namespace bingo {

namespace {

class EconomyReads final : public RoomLinkEconomy {
public:
    explicit EconomyReads(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    int playerLevel() override {
        ShellEconomy* economy = m_economy.get();
        return economy ? static_cast<int>(economy->level()) : 0;
    }
    bool restartSession(std::function<void()> joined) override {
        ShellEconomy* economy = m_economy.get();
        return economy && economy->restartSession(std::move(joined));
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<RoomLinkEconomy> roomLinkEconomy(const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<EconomyReads>(LateNeighbour<ShellEconomy>::of(economy));
}

} // namespace bingo
