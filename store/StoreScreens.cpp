/*
 * Opens and closes two lobby popups: the store, whose visible page is the power-up shop, and the
 * subscription popup. The store waits for the deferred libraries, opens its page, and ends in one
 * of two ways: a close that hands the lobby back, or a leave that does not, because another shop
 * follows. A closed flag in each class lets the first ending win. The closes copy the hooks they
 * still need before the popup is unlisted, since that can release the object.
 */
#include "store/StoreScreens.h"

#include <algorithm>
#include <stdexcept>

#include "framework/dev/Dev.h"
#include "framework/screens/StagePlacement.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Sprite.h"

namespace store {

namespace {
// Without a lobbyCurrent hook the lobby counts as not current and nothing is resumed. Store::close
// runs its own sequence, as its door refresh falls between these two steps.
void giveLobbyBack(const StoreLobbySide& lobby) {
    if (lobby.lobbyCurrent && lobby.lobbyCurrent()) {
        if (lobby.pauseButton) lobby.pauseButton(false);
        if (lobby.restartLobbyAnimations) lobby.restartLobbyAnimations();
    }
}

void showBarButtons(const StoreLobbySide& lobby) {
    if (lobby.mobile && lobby.showSettingsButton) lobby.showSettingsButton();
    if (lobby.showRoomsButton) lobby.showRoomsButton();
}

// Looks the popup up before removing it, so a popup that is not in the list, or an empty popup
// layer, changes nothing.
void removeListed(const std::shared_ptr<fw::BaseUIScreen>& popup) {
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager->hasPopupScreen()) return;
    const auto& list = *manager->popupScreens();
    if (std::find(list.begin(), list.end(), popup) != list.end()) manager->removePopupScreen(popup);
}
} // namespace

std::shared_ptr<Store> Store::show(StoreHooks hooks) {
    fw::UIManager* manager = fw::UIManager::i();
    // The store's own screen is an empty one on the screen layer; its page,
    // the power-up shop, is the popup the player sees.
    auto screen = rt::make<rt::Sprite>();
    screen->setName("store");
    manager->uiContainer->addChild(screen);
    auto store = fw::create<Store>(fw::PropertySet::withContent(screen), std::move(hooks));
    // Listed before its page, which then lies above it.
    manager->addPopUpScreen(store);
    store->open();
    return store;
}

void Store::init() { fw::BingoUIScreen::init(); }

void Store::open() {
    if (m_hooks.hideStarterPackButton) m_hooks.hideStarterPackButton();
    if (m_hooks.loading) m_hooks.loading(true);
    // Without a deferredDone hook the libraries count as loaded, so no team board is owed at
    // close.
    const bool loaded = !m_hooks.deferredDone || m_hooks.deferredDone();
    if (!loaded) {
        // The lobby's team board waits for the deferred libraries too; the
        // store's close makes it instead.
        m_teamBoardOnClose = true;
        // Waiters are dropped before the store registers its own below; the other way round, the
        // store's page would be dropped with them.
        if (m_hooks.dropDeferredWaiters) m_hooks.dropDeferredWaiters();
    }
    // Held weakly, so the wait does not keep the store alive; one that closed in the meantime
    // opens no page.
    std::weak_ptr<Store> weak = std::static_pointer_cast<Store>(shared_from_this());
    auto open = [weak] {
        if (auto store = weak.lock(); store && !store->m_closed) store->openPage();
    };
    if (m_hooks.whenDeferredDone) m_hooks.whenDeferredDone(open);
    else open();
}

void Store::openPage() {
    try {
        if (m_hooks.lobby.pauseButton) m_hooks.lobby.pauseButton(true);
        // Thrown so that a missing hook takes the same path as a shop that fails to build: log,
        // notice, close.
        if (!m_hooks.openPowerUpShop) throw std::logic_error("no power-up shop to show");
        std::weak_ptr<Store> weak = std::static_pointer_cast<Store>(shared_from_this());
        m_hooks.openPowerUpShop(
            [weak] {
                if (auto store = weak.lock()) store->close();
            },
            [weak] {
                if (auto store = weak.lock()) store->leaveForShop();
            });
        m_pageOpen = true;
        if (m_hooks.loading) m_hooks.loading(false);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading shop:\n") + e.what());
        if (m_hooks.loading) m_hooks.loading(false);
        if (m_hooks.assetFail) m_hooks.assetFail("Error loading Shop");
        // The store is already listed and the pause button already changed, so a failed page still
        // needs the full close to undo both.
        close();
    }
}

void Store::close() {
    if (m_closed) return;
    m_closed = true;
    m_pageOpen = false;
    // What the close needs outlives the store's removal.
    const StoreHooks hooks = m_hooks;
    const bool teamBoard = m_teamBoardOnClose;
    removeListed(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (hooks.lobby.lobbyCurrent && hooks.lobby.lobbyCurrent()) {
        if (hooks.lobby.pauseButton) hooks.lobby.pauseButton(false);
        if (hooks.refreshDoors) hooks.refreshDoors();
        if (hooks.lobby.restartLobbyAnimations) hooks.lobby.restartLobbyAnimations();
        if (teamBoard && hooks.createTeamBoard) {
            if (hooks.whenDeferredDone) hooks.whenDeferredDone(hooks.createTeamBoard);
            else hooks.createTeamBoard();
        }
    }
    showBarButtons(hooks.lobby);
}

// Unlists the store but calls no lobby hook; with m_closed set, a later close from the page cannot
// resume the lobby under the next shop.
void Store::leaveForShop() {
    if (m_closed) return;
    m_closed = true;
    m_pageOpen = false;
    removeListed(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void Store::destroy() {
    m_closed = true;
    itemsCallBack = nullptr;
    // Taken before the base's teardown. show() put this sprite on the UI container by hand, so it
    // is taken off by hand here.
    auto screen = content();
    fw::BingoUIScreen::destroy();
    if (screen && screen->parent()) screen->parent()->removeChild(*screen);
}

std::shared_ptr<SuscriptionShop> SuscriptionShop::show(SuscriptionShopHooks hooks) {
    std::shared_ptr<SuscriptionShop> popup;
    try {
        popup = fw::create<SuscriptionShop>(fw::fromLibrary(kLibrary, kClass, fw::UIManager::i()->popupContainer),
                                            std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("subscription: no popup: ") + e.what());
        return nullptr;
    }
    // Listed only once building has succeeded, so a failure leaves no entry in the popup list.
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void SuscriptionShop::init() {
    fw::BingoUIScreen::init();
    fw::ClipUtil::stopAllTimelines(content().get());
    // Drawn for the phones' stage: on another (the web page's) its panel
    // stands in the middle and its dimmer is stretched over the whole stage.
    if (auto panel = content()->getChildByName("panel"))
        fw::centrePanelOnStage(*content(), *panel, content()->getChildByName("dim").get());
    addButton("joinBtn", [this](rt::Event&) { join(); });
    addButton("closeBtn", [this](rt::Event&) { close(); });
}

void SuscriptionShop::join() {
    if (!m_closed && m_hooks.subscribe) m_hooks.subscribe();
}

void SuscriptionShop::close() {
    if (m_closed) return;
    m_closed = true;
    const StoreLobbySide lobby = m_hooks.lobby;
    removeListed(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    giveLobbyBack(lobby);
    showBarButtons(lobby);
}

} // namespace store
