// The room link's side of the store and the offers: the out-of-currency
// popup, the shops the room opens, the vault's coin items, the pack's
// power-ups and the starter pack's count of rounds played.
#include "app/LateNeighbour.h"
#include "app/room/RoomLinkProviders.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"

namespace bingo {

namespace {

// Each call looks its owner up again and keeps no pointer between calls: while the store or the
// offers are not made, the room gets false, an empty list or no action.
class StoreDoors final : public RoomLinkStore {
public:
    StoreDoors(LateNeighbour<ShellStore> store, LateNeighbour<ShellOffers> offers) : m_store(store), m_offers(offers) {}
    // With no store `closed` is dropped without being run, so the result, not the callback, tells
    // the caller that nothing opened.
    bool noMoney(bool coins, const std::string& what, std::function<void()> closed) override {
        ShellStore* store = m_store.get();
        if (!store) return false;
        store::NoMoneyRequest request;
        request.coins = coins;
        request.toBuy = what;
        request.onClose = std::move(closed);
        return store->noMoney(std::move(request)) != nullptr;
    }
    void openPowerUps() override {
        if (ShellStore* store = m_store.get()) store->openPowerUpShop();
    }
    void openCoins() override {
        if (ShellStore* store = m_store.get()) store->openCoins();
    }
    void openTickets() override {
        if (ShellStore* store = m_store.get()) store->openTickets();
    }
    // True says only that the purchase was handed on; how it ended comes through `bought` or
    // `failed`. With no store neither runs.
    bool buyCoinItem(const std::string& item, std::function<void()> bought, std::function<void()> failed) override {
        ShellStore* store = m_store.get();
        if (!store) return false;
        store->purchases().buyCoinItems(
            item, true,
            [bought = std::move(bought)](const std::string&) {
                // The purchase passes a string the room has no use for. An empty std::function
                // throws when called, hence the test.
                if (bought) bought();
            },
            std::move(failed), true);
        return true;
    }
    std::vector<std::string> packPowerUps() override {
        ShellStore* store = m_store.get();
        return store ? store->purchases().consumedPowerUps() : std::vector<std::string>{};
    }
    bool roundPlayed() override {
        ShellOffers* offers = m_offers.get();
        if (!offers) return false;
        store::StarterPackManager& packs = offers->starterPack();
        // The count is read and written back in the offers' own manager: 4 rounds become 5.
        // Without the offers the round goes uncounted and false says so.
        packs.setPlaySessions(packs.playSessions() + 1);
        return true;
    }

private:
    LateNeighbour<ShellStore> m_store;
    LateNeighbour<ShellOffers> m_offers;
};

} // namespace

// The owners' slots come by reference since they may still be empty here.
std::shared_ptr<RoomLinkStore> roomLinkStore(const std::unique_ptr<ShellStore>& store,
                                             const std::unique_ptr<ShellOffers>& offers) {
    return std::make_shared<StoreDoors>(LateNeighbour<ShellStore>::of(store), LateNeighbour<ShellOffers>::of(offers));
}

} // namespace bingo
