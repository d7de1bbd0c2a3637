// The basic tutorial's gifts: tickets, coins and power-ups through the
// economy, and the after-tutorial pack the service draws.
#include "app/LateNeighbour.h"
#include "app/economy/ShellEconomy.h"
#include "app/tutorial/TutorialProviders.h"

namespace bingo {

namespace {

// Each method asks for the economy again and copes with null, so the wallet can be handed out
// before the economy is made.
class TutorialGifts final : public TutorialWallet {
public:
    explicit TutorialGifts(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    // False means there was no economy to take the tickets; true only says the counter was called,
    // not that the record is saved.
    bool addTickets(int tickets) override {
        ShellEconomy* economy = m_economy.get();
        if (!economy) return false;
        economy->ticketCounter().addTickets(tickets);
        return true;
    }
    // Without an economy the change is dropped with no sign to the caller, unlike the gifts that
    // return a bool.
    void changeCoins(std::int64_t change, const std::string& reason) override {
        if (ShellEconomy* economy = m_economy.get()) economy->coinMirror().addCoins(change, reason, false);
    }
    std::int64_t coins() override {
        ShellEconomy* economy = m_economy.get();
        return economy ? economy->coins() : 0;
    }
    // The count must not be negative, since the cast to unsigned would turn -1 into a huge number.
    bool addPowerUp(const std::string& kind, int count) override {
        ShellEconomy* economy = m_economy.get();
        if (!economy) return false;
        economy->powerUpInventory().add(kind, static_cast<unsigned>(count));
        return true;
    }
    void addPowerUpPack(int count, std::function<void()> added,
                        std::function<void(const std::string& item)> itemTold) override {
        // With no economy neither callback runs, so the tutorial must not depend on `added` alone
        // to move on.
        if (ShellEconomy* economy = m_economy.get())
            economy->claimWelcomePack("afterTutorial", count, std::move(added), 30, std::move(itemTold));
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<TutorialWallet> tutorialWallet(const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<TutorialGifts>(LateNeighbour<ShellEconomy>::of(economy));
}

} // namespace bingo
