// The lobby chain's calls on the store: the vault's paid web purchases not
// yet credited, and the first promotion pack.
#include "app/LateNeighbour.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"

namespace bingo {

namespace {

class LateStepsStore final : public LobbyChainStore {
public:
    LateStepsStore(LateNeighbour<ShellStore> store, LateNeighbour<ShellOffers> offers)
        : m_store(store), m_offers(offers) {}
    bool recoverItemsFromVault() override {
        ShellStore* store = m_store.get();
        if (store) store->recoverItemsFromVault();
        return store != nullptr;
    }
    bool startPromotions() override {
        ShellOffers* offers = m_offers.get();
        if (offers) offers->startPromotions();
        return offers != nullptr;
    }

private:
    LateNeighbour<ShellStore> m_store;
    LateNeighbour<ShellOffers> m_offers;
};

} // namespace

std::shared_ptr<LobbyChainStore> lobbyChainStore(const std::unique_ptr<ShellStore>& store,
                                                 const std::unique_ptr<ShellOffers>& offers) {
    return std::make_shared<LateStepsStore>(LateNeighbour<ShellStore>::of(store), LateNeighbour<ShellOffers>::of(offers));
}

} // namespace bingo
