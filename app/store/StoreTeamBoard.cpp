// The team board's reads of the store: its power-up shop, and whether the
// offers run one for the board's offer button.
#include "app/LateNeighbour.h"
#include "app/lobby/TeamBoardProviders.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"

namespace bingo {

namespace {

class StoreBoardReads final : public TeamBoardStoreReads {
public:
    StoreBoardReads(LateNeighbour<ShellStore> store, LateNeighbour<ShellOffers> offers)
        : m_store(store), m_offers(offers) {}
    void openPowerUpShop() override {
        if (ShellStore* store = m_store.get()) store->openPowerUpShop();
    }
    bool offerRunning() override {
        ShellOffers* offers = m_offers.get();
        return offers && offers->currentOffer().has_value();
    }

private:
    LateNeighbour<ShellStore> m_store;
    LateNeighbour<ShellOffers> m_offers;
};

} // namespace

std::shared_ptr<TeamBoardStoreReads> teamBoardStore(const std::unique_ptr<ShellStore>& store,
                                                    const std::unique_ptr<ShellOffers>& offers) {
    return std::make_shared<StoreBoardReads>(LateNeighbour<ShellStore>::of(store), LateNeighbour<ShellOffers>::of(offers));
}

} // namespace bingo
