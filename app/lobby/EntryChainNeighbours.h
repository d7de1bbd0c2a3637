#pragma once
// What the lobby's entry chain needs of the store and the economy, one small
// interface per feature, each a small class in its owner's folder that reads
// the owner's module slot at each use (the owners go before the chain); what
// the root still provides is `EntryChainRootServices`. The chain's hooks hold
// the set, and with it its check ("entry chain neighbours: <name>"), for as
// long as one of them lives.
#include <memory>
#include <string>
#include <vector>

namespace lobby {
struct EntryChainHooks;
}

namespace bingo {

class EconomyModule;
class ShellOffers;
class ShellStore;

// The store and its offers (ShellOffers): whether a store popup is open, the
// VIP popup the service's level made due, the starter pack, the promotion
// pack and the store promotion's popup (ShellStore).
class EntryChainStore {
public:
    virtual ~EntryChainStore() = default;
    virtual bool storeOpen() = 0;
    // Asks the service for the level once per lobby; false without offers.
    virtual bool vipPopupDue() = 0;
    virtual void openVipPopup() = 0;
    virtual bool starterPackAvailable() = 0;
    // False when the pack was offered and did not show: the chain goes on.
    virtual bool openStarterPack() = 0;
    virtual bool starterPackShown() = 0;
    virtual void forgetStarterPackShown() = 0;
    virtual bool promotionAvailable() = 0;
    virtual void openPromotion() = 0;
    virtual void resetPromotionSessions() = 0;
    // The store promotion's popup, whose coins the service credits once.
    virtual void openStorePromotion(const std::string& text, int coins) = 0;
};

// The economy (ShellEconomy and its module): the player's experience back to
// nothing (false without an economy), and the refund check armed for the
// next load of the player's record.
class EntryChainEconomy {
public:
    virtual ~EntryChainEconomy() = default;
    virtual bool resetXp() = 0;
    virtual void refundAtNextLoad() = 0;
};

// What the root still provides itself: the chain's next step and the top
// bar's counter of a kind.
class EntryChainRootServices {
public:
    virtual ~EntryChainRootServices() = default;
    virtual void continueLobbyPopups() = 0;
    virtual void refreshTopBar(const std::string& kind) = 0;
};

struct EntryChainNeighbours {
    std::shared_ptr<EntryChainStore> store;
    std::shared_ptr<EntryChainEconomy> economy;
    std::shared_ptr<EntryChainRootServices> root;

    // The neighbours missing, as "entry chain neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("entry chain neighbours: ") + name);
        };
        need("store", store != nullptr);
        need("economy", economy != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Fills the chain's hooks of the store and the economy (the store
// promotion's and the refund at the next load among them) from the neighbours,
// which they hold, with their check (app/lobby/EntryChainFeatures.cpp).
void fillEntryChainFeatures(lobby::EntryChainHooks& hooks, EntryChainNeighbours neighbours);

// Where they come from, each over its owner's module slot:
// app/store/StoreEntryChain.cpp
std::shared_ptr<EntryChainStore> entryChainStore(const std::unique_ptr<ShellOffers>& offers,
                                                 const std::unique_ptr<ShellStore>& store);
// app/economy/EconomyEntryChain.cpp
std::shared_ptr<EntryChainEconomy> entryChainEconomy(EconomyModule& economy);

} // namespace bingo
