// The entry chain's hooks of the other features, over their typed
// neighbours: the store's popups, the VIP popup, the starter pack, the
// promotion pack and its sessions, the store promotion, the experience reset,
// the refund check at the next record load, the bonuses' times, wheel and
// spins, the tutorials, the inbox, the quests and the lobby screen.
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

    h.stampDailyTimes = [n](double) {
        if (n->bonus) n->bonus->stampDailyTimes();
    };
    h.openWheelIntro = [n] {
        if (n->bonus) n->bonus->openWheelIntro();
    };
    h.checkWeeklyBonus = [n] {
        if (n->bonus) n->bonus->checkWeeklyBonus();
    };
    h.addSpins = [n](int spins) {
        if (n->bonus && n->bonus->addSpins(spins) && n->root) n->root->refreshTopBar("Spins");
    };

    h.roomTutorialShowing = [n] { return n->tutorial && n->tutorial->roomTutorialShowing(); };
    h.tutorialShowing = [n] { return n->tutorial && n->tutorial->tutorialShowing(); };
    h.basicTutorialDone = [n] { return !n->tutorial || n->tutorial->basicTutorialDone(); };
    h.startTutorial = [n] {
        if (n->tutorial) n->tutorial->startIfDue();
    };

    h.inboxHasNew = [n] { return n->social && n->social->inboxHasNew(); };
    h.openInbox = [n] {
        if (n->root) n->root->openInbox();
    };
    h.syncQuests = [n] {
        if (n->specialRooms) n->specialRooms->syncQuests();
    };

    const auto onShow = [n] { return n->lobby && n->lobby->onShow(); };
    h.lobbyCurrent = [n, onShow] { return n->root && n->root->inLobby() && onShow(); };
    h.inRoom = [onShow] { return !onShow(); };
    h.lobbyInstance = [n] { return n->lobby ? n->lobby->instances() : 0; };
    h.showTopBar = [n] {
        if (n->lobby) n->lobby->showTopBar();
    };
    h.hasTeamBoard = [n] { return n->lobby && n->lobby->hasTeamBoard(); };
    h.collapseTeamBoard = [n] {
        if (n->lobby) n->lobby->collapseTeamBoard();
    };
    h.acceptDoorMoves = [n] {
        if (n->lobby) n->lobby->acceptDoorMoves();
    };
    h.rescueRoom = [n]() -> std::optional<std::int32_t> {
        if (!n->lobby) return std::nullopt;
        return n->lobby->rescueRoom();
    };
}

} // namespace bingo
