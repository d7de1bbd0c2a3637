// The guests' merges' calls on the economy: the record a merge writes into,
// and the coins, tickets and progress a web guest's fresh visit resets.
#include "app/LateNeighbour.h"
#include "app/economy/ShellEconomy.h"
#include "app/startup/GuestMergeFeatures.h"

namespace bingo {

namespace {

// Carries a guest merge's reads and writes to the player's economy, looking the economy up through
// its slot on every call. While the slot is empty, reads give null or zero and writes do nothing,
// so a merge cannot tell a missing economy from an empty purse by the coins alone.
class GuestMergeEconomyOf final : public GuestMergeEconomy {
public:
    explicit GuestMergeEconomyOf(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    // Null means there is no record to write into; otherwise the pointer refers into the economy
    // and must not be kept past it.
    svc::MergeTarget* mergeTarget() override {
        ShellEconomy* economy = m_economy.get();
        return economy ? &economy->mergeTarget() : nullptr;
    }
    std::int64_t coins() override {
        ShellEconomy* economy = m_economy.get();
        return economy ? economy->coins() : 0;
    }
    void addCoins(std::int64_t amount, const std::string& reason) override {
        if (ShellEconomy* economy = m_economy.get()) economy->coinMirror().addCoins(amount, reason);
    }
    // Replaces the count outright, whereas coins change by an amount.
    void setTickets(std::int64_t tickets) override {
        if (ShellEconomy* economy = m_economy.get()) economy->ticketCounter().setTickets(tickets);
    }
    // Clears experience and power-ups only; coins and tickets keep their values until changed
    // through their own calls.
    void resetProgress() override {
        ShellEconomy* economy = m_economy.get();
        if (!economy) return;
        economy->experience().setXPDirect(0);
        economy->powerUpInventory().removeAll();
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

// Takes the owning slot by reference, not the economy itself, so the slot must outlive the
// returned object.
std::shared_ptr<GuestMergeEconomy> guestMergeEconomy(const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<GuestMergeEconomyOf>(LateNeighbour<ShellEconomy>::of(economy));
}

} // namespace bingo
