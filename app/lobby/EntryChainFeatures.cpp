// The entry chain's hooks of the other features, over their typed
// neighbours: the record and the login's switches, the guests and the game
// data, the platform's placements and gifts, the store's popups, the VIP
// popup, the starter pack, the promotion pack and its sessions, the store
// promotion, the offers' conditions, the experience reset, the refund check
// at the next record load, the bonuses' times, wheel and spins, the
// tutorials, the inbox, the quests, the collections, the What's New
// campaign and the lobby screen.
#include "app/WiredNeighbours.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "framework/dev/Dev.h"
#include "lobby/EntryChain.h"

namespace bingo {

namespace {

// Reads the number at the start of a game data setting. std::stod throws on "" and on text that
// starts with no number, and both become nullopt, so a missing setting reads as no value and not
// as 0; trailing text is ignored ("12px" gives 12).
std::optional<double> numberOf(const std::string& text) {
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Each lambda here holds the shared set by value and tests the start-up pointer again at each
// call, so a hook can be called without that neighbour: questions then answer false or empty.
void fillStartUpHooks(lobby::EntryChainHooks& h, const std::shared_ptr<const WiredNeighbours<EntryChainNeighbours>>& n) {
    // Read once, while the hooks are filled, and stored as a plain value; the lambdas below ask
    // the start-up again at each call.
    h.standaloneWeb = n->startup && n->startup->standaloneWeb();
    h.queue = [n](std::function<void()> action, const std::string& id) {
        if (n->startup) n->startup->queue(std::move(action), id);
        else action();
    };
    h.saveLoaded = [n] { return n->startup && n->startup->recordLoaded(); };
    h.attribute = [n](const std::string& key) {
        // Null stands both for a record not loaded yet and for an attribute the record lacks; a
        // caller that must tell them apart asks saveLoaded first.
        if (!n->startup || !n->startup->recordLoaded()) return nlohmann::json();
        return n->startup->attribute(key, nlohmann::json());
    };
    h.setAttribute = [n](const std::string& key, const nlohmann::json& value) {
        // A value set before the record has loaded is logged and dropped, not kept for later, so
        // the caller has to set it again once saveLoaded is true.
        if (!n->startup || !n->startup->recordLoaded()) return fw::Dev::log("entry chain: no player object; " + key + " not stored");
        n->startup->setAttribute(key, value, true);
    };
    // The thank-you of a device guest's merge holds the tutorial back too.
    h.upsellShowing = [n] { return n->startup && n->startup->upsellShowing(); };
    h.guestFirstTime = [n] { return n->startup && n->startup->guestFirstTime(); };
    h.webGuest = [n] { return n->startup && n->startup->webGuest(); };
    // The web guest's invitation to make an account; its close goes on with
    // the pass (the gate's restartLobby).
    h.openAccountCreation = [n](const std::string& frame) {
        if (!n->startup || !n->startup->openAccountCreation(frame))
            fw::Dev::log("entry chain: the account popup could not open at its " + frame + " page");
    };
    h.interstitialEnabled = [n] { return n->startup && n->startup->interstitialEnabled(); };
    h.friendsLoaded = [n] { return n->startup && n->startup->friendsLoaded(); };
    h.merging = [n] { return n->startup && n->startup->merging(); };
    h.whatsNewActive = [n] {
        // The setting is text: "1" makes the screen active, while "0", "" and text without a
        // leading number leave it inactive.
        const auto active = n->startup ? numberOf(n->startup->gameData("whatsNewScreen", "active")) : std::nullopt;
        return active && *active != 0;
    };
    h.autoModeFreeEndMs = [n]() -> std::optional<double> {
        return n->startup ? numberOf(n->startup->gameData("autoModeFreePromo", "endDate")) : std::nullopt;
    };
    h.amazonPromotionWindow = [n] { return n->startup && n->startup->promotionWindow(); };
}

void fillPlatformHooks(lobby::EntryChainHooks& h, const std::shared_ptr<const WiredNeighbours<EntryChainNeighbours>>& n) {
    h.requestPlacement = [n](const std::string& placement) {
        if (n->platform) n->platform->requestPlacement(placement);
    };
    h.checkNotificationsArray = [n] {
        if (n->platform) n->platform->checkNotifications();
    };
    h.giftRecordsLoaded = [n] { return n->platform && n->platform->giftRecordsLoaded(); };
    h.giftWaiting = [n] { return n->platform && n->platform->giftWaiting(); };
    // Looking at the next gift leaves it waiting; takeGift is the separate step that removes it
    // from the queue. The return type is spelled out because the two returns have different types.
    h.nextGift = [n]() -> std::optional<nlohmann::json> {
        if (!n->platform) return std::nullopt;
        return n->platform->nextGift();
    };
    h.takeGift = [n] {
        if (n->platform) n->platform->takeGift();
    };
}

} // namespace

// Moves the neighbours into one shared set that all the hooks hold, so the set lives as long as
// the last hook or the returned pointer. The set is const, which fixes its pointers but still lets
// the neighbours' own methods be called.
std::shared_ptr<const WiredNeighbours<EntryChainNeighbours>> fillEntryChainFeatures(lobby::EntryChainHooks& h,
                                                                                   EntryChainNeighbours neighbours) {
    const auto n = std::make_shared<const WiredNeighbours<EntryChainNeighbours>>(std::move(neighbours));
    fillStartUpHooks(h, n);
    fillPlatformHooks(h, n);
    h.storeOpen = [n] { return n->store && n->store->storeOpen(); };
    h.vipPopupDue = [n] { return n->store && n->store->vipPopupDue(); };
    h.openVipPopup = [n] {
        if (n->store) n->store->openVipPopup();
    };
    h.starterPack.available = [n] { return n->store && n->store->starterPackAvailable(); };
    h.starterPack.open = [n] {
        // When the pack was offered but did not show, no popup will close to move the chain on, so
        // the next pass is asked for here.
        if (n->store && !n->store->openStarterPack() && n->lobby) n->lobby->continueLobbyPopups();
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
    h.sessionConnected = [n] { return n->store && n->store->sessionConnected(); };
    h.paymentsReady = [n] { return n->store && n->store->paymentsReady(); };
    h.refundAtNextLoad = [n] {
        if (n->economy) n->economy->refundAtNextLoad();
    };
    h.resetXp = [n] {
        // The order of the tests matters: the experience is reset first, and the counter is
        // redrawn only when that succeeded and there is a lobby to draw it.
        if (n->economy && n->economy->resetXp() && n->lobby) n->lobby->refreshTopBar("XP");
    };

    // The time the chain passes is left unused, since the bonus neighbour takes none and stamps
    // the present time itself.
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
        // A false from addSpins means there is no spin count yet, so the counter is not redrawn.
        if (n->bonus && n->bonus->addSpins(spins) && n->lobby) n->lobby->refreshTopBar("Spins");
    };

    h.roomTutorialShowing = [n] { return n->tutorial && n->tutorial->roomTutorialShowing(); };
    h.tutorialShowing = [n] { return n->tutorial && n->tutorial->tutorialShowing(); };
    // Answers true without a tutorial neighbour, unlike the two questions above, so that a missing
    // tutorial counts as done.
    h.basicTutorialDone = [n] { return !n->tutorial || n->tutorial->basicTutorialDone(); };
    h.startTutorial = [n] {
        if (n->tutorial) n->tutorial->startIfDue();
    };

    h.inboxHasNew = [n] { return n->social && n->social->inboxHasNew(); };
    // New messages in the inbox open the message centre once in a pass.
    h.openInbox = [n] {
        if (n->social) n->social->openInbox();
    };
    h.syncQuests = [n] {
        if (n->specialRooms) n->specialRooms->syncQuests();
    };
    h.collectionCompleted = [n] { return n->summary && n->summary->collectionCompleted(); };
    h.showCollectionComplete = [n] {
        // The callback runs when the reward popup closes and goes on with the entry popups; it
        // holds the set itself, since it outlives this call. When no popup was shown, this hook
        // only logs.
        const bool shown = n->summary && n->summary->showCollectionComplete([n] {
            if (n->lobby) n->lobby->continueLobbyPopups();
        });
        if (!shown) fw::Dev::log("entry chain: no reward popups yet");
    };
    h.openWhatsNewCampaign = [n] {
        if (n->campaigns) n->campaigns->openWhatsNewCampaign();
    };
    h.showLoading = [n] {
        if (n->root) n->root->showLoading();
    };
    h.hideLoading = [n] {
        if (n->root) n->root->hideLoading();
    };

    // Shared by the two hooks below, so that both judge the current screen by the same test.
    const auto onShow = [n] { return n->lobby && n->lobby->onShow(); };
    h.lobbyCurrent = [n, onShow] { return n->lobby && n->lobby->inLobby() && onShow(); };
    // Not the exact opposite of lobbyCurrent: with the lobby on show but inLobby() still false,
    // both answer false. Without a lobby neighbour this one answers true.
    h.inRoom = [onShow] { return !onShow(); };
    // 0 stands for no lobby neighbour.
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
    return n;
}

} // namespace bingo
