// The entry chain's hooks of the offers and the economy, over their typed
// neighbours: the VIP popup, the starter pack, the promotion pack and its
// sessions, and the experience reset.
#include "app/WiredNeighbours.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "lobby/EntryChain.h"

namespace bingo {

void fillEntryChainFeatures(lobby::EntryChainHooks& h, EntryChainNeighbours neighbours) {
    const auto n = std::make_shared<const WiredNeighbours<EntryChainNeighbours>>(std::move(neighbours));
    h.vipPopupDue = [n] { return n->offers && n->offers->vipPopupDue(); };
    h.openVipPopup = [n] {
        if (n->offers) n->offers->openVipPopup();
    };
    h.starterPack.available = [n] { return n->offers && n->offers->starterPackAvailable(); };
    h.starterPack.open = [n] {
        if (n->offers && !n->offers->openStarterPack() && n->root) n->root->continueLobbyPopups();
    };
    h.starterPack.shown = [n] { return n->offers && n->offers->starterPackShown(); };
    h.starterPack.forgetShown = [n] {
        if (n->offers) n->offers->forgetStarterPackShown();
    };
    h.promotion.available = [n] { return n->offers && n->offers->promotionAvailable(); };
    h.promotion.open = [n] {
        if (n->offers) n->offers->openPromotion();
    };
    h.resetPromotionSessions = [n] {
        if (n->offers) n->offers->resetPromotionSessions();
    };
    h.resetXp = [n] {
        if (n->economy && n->economy->resetXp() && n->root) n->root->refreshTopBar("XP");
    };
}

} // namespace bingo
