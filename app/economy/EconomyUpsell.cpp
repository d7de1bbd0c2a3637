// The upsell checks' call on the economy: the like reward's pack.
#include "app/economy/EconomyModule.h"
#include "app/lobby/UpsellFeatures.h"

namespace bingo {

namespace {

class UpsellEconomyOf final : public UpsellEconomy {
public:
    explicit UpsellEconomyOf(EconomyModule& economy) : m_economy(economy) {}
    bool claimLikeReward(std::function<void()> done) override {
        if (!m_economy.economy) return false;
        m_economy.economy->claimWelcomePack("like", 3, std::move(done));
        return true;
    }

private:
    EconomyModule& m_economy;
};

} // namespace

std::shared_ptr<UpsellEconomy> upsellEconomy(EconomyModule& economy) {
    return std::make_shared<UpsellEconomyOf>(economy);
}

} // namespace bingo
