// The entry chain's hooks of the store and the economy, over their typed
// neighbours: the store's popups, the VIP popup, the starter pack, the
// promotion pack and its sessions, the store promotion, the experience reset
// and the refund check at the next record load.
#include "app/WiredNeighbours.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "lobby/EntryChain.h"

namespace bingo {

void fillEntryChainFeatures(lobby::EntryChainHooks& h, EntryChainNeighbours neighbours) {
    const auto n = std::make_shared<const WiredNeighbours<EntryChainNeighbours>>(std::move(neighbours));
    h.storeOpen = [n] { return n->store && n->store->storeOpen(); };
    h.vipPopupDue = [n] { return n->store && n->store->vipPopupDue(); };
    h.openVipPopup = [n] {
        if (n->store) n->store->openVipPopup();
    };
    h.starterPack.available = [n] { return n->store && n->store->starterPackAvailable(); };
    h.starterPack.open = [n] {
        if (n->store && !n->store->openStarterPack() && n->root) n->root->continueLobbyPopups();
    };
    h.starterPack.shown = [n] { return n->store && n->store->starterPackShown(); };
    h.starterPack.forgetShown = [n] {
        if (n->store) n->store->forgetStarterPackShown();
    };
    h.promotion.available = [n] { return n->store && n->store->promotionAvailable(); };
    h.promotion.open = [n] {
        if (n->store) n->store->openPromotion();
    };
    h.resetPromotionSessions = [n] {
        if (n->store) n->store->resetPromotionSessions();
    };
    h.openStorePromotion = [n](const std::string& text, int coins) {
        if (n->store) n->store->openStorePromotion(text, coins);
    };
    h.refundAtNextLoad = [n] {
        if (n->economy) n->economy->refundAtNextLoad();
    };
    h.resetXp = [n] {
        if (n->economy && n->economy->resetXp() && n->root) n->root->refreshTopBar("XP");
    };
}

} // namespace bingo
