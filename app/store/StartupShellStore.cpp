// The shell's store steps: the store made over the economy with its prices
// asked and its device queue reported, and the lobby redrawn after a shop
// closes.
#include "app/profile/CollectionChanges.h"
#include "app/StartupShell.h"
#include "app/room/RoomLink.h"
#include "framework/locale/Locale.h"

#include <cmath>

#include "app/AssetFailNotice.h"
#include "bonus/DailyGifts.h"
#include "framework/assets/Assets.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "service/SocialGraphBridge.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

void StartupShell::createStore() {
    if (m_store || !m_economy) return;
    ShellStoreContext c;
    c.loop = &m_loop;
    c.login = m_login.get();
    c.save = m_save.get();
    c.economy = m_economy.get();
    c.page = &m_platform->page();
    c.mobile = Platform::isMobile();
    c.productPrefix = m_options.profile.applicationId + ".";
    c.portalSiteId = m_options.portalSiteId;
    c.refreshTopBar = [this](const std::string& kind) { refreshTopBar(kind); };
    c.addSpins = [this](std::int64_t spins) {
        if (!m_bonus) {
            fw::Dev::log("store: no prize wheel yet; " + std::to_string(spins) + " spins are not added");
            return;
        }
        m_bonus->spins().add(static_cast<std::int32_t>(spins));
        m_bonus->events().dispatchChangeInSpinCount();
        refreshTopBar("Spins");
    };
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    c.graph = svc::socialGraphBridge(m_platform->socialNetwork(), [this] {
        return m_login ? m_login->accessToken() : std::string();
    });
    c.playerLevel = [this] { return m_economy ? static_cast<int>(m_economy->level()) : 0; };
    c.roomIdTrack = [this] { return m_roomLink && m_roomLink->world() ? m_roomLink->room().roomIdTrack : 0; };
    c.tutorialShowing = [this] { return tutorialState() && tutorialState()->flags.isShowingTutorial; };
    c.requestUnlocked = [this] { return m_social && m_social->share().unlockPowerUp(); };
    c.requestHoursLeft = [this] { return m_social ? m_social->share().hoursLeft() : 0; };
    // The request's time goes on the feed post, the story and the share record alike.
    c.requestPowerUps = [this] {
        if (!m_social) return;
        const auto t = static_cast<std::int64_t>(fw::TimeStamp::utcTime());
        m_social->socialRequests().requestShared(t, "power_up");
        m_social->gameAction().requestPowerUp(static_cast<double>(t));
        m_social->share().saveCurrentShare(static_cast<double>(t));
    };
    c.lobbyRefresh = [this] { refreshLobbyAfterShop(); };
    // The full-screen store and the subscription offer give the lobby and
    // its top bar back as they close.
    c.fillStoreLobbySide = [this](store::StoreLobbySide& side) {
        side.lobbyCurrent = [this] { return inLobby(); };
        side.pauseButton = [this](bool shown) {
            if (lobby::TopBar* bar = topBar()) shown ? bar->showPause() : bar->hidePause();
        };
        side.restartLobbyAnimations = [this] {
            if (m_entryChain) m_entryChain->doAnimations();
        };
        side.showSettingsButton = [this] {
            if (lobby::TopBar* bar = topBar()) bar->showButtonSetting();
        };
        // In a room the bar keeps off what the room took off it (on the web
        // its room buttons and spin counter would lie over the room's own
        // controls); the lobby that replaces the room builds the bar again.
        side.showRoomsButton = [this] {
            if (m_roomLink && m_roomLink->world()) return;
            if (lobby::TopBar* bar = topBar()) bar->showButtonRooms();
        };
    };
    c.fillStoreScreen = [this, side = c.fillStoreLobbySide](store::StoreHooks& h) {
        side(h.lobby);
        h.hideStarterPackButton = [this] {
            if (lobby::TopBar* bar = topBar()) bar->hideStarterPackButton();
        };
        h.loading = [](bool shown) {
            if (Bingo* game = Main::game()) shown ? game->showLoading() : game->hideLoading();
        };
        h.deferredDone = [] {
            PostLoader* post = PostLoader::instance();
            return !post || post->isDone();
        };
        h.whenDeferredDone = [](std::function<void()> fn) {
            PostLoader* post = PostLoader::instance();
            if (post && !post->isDone()) post->addDoneCallback(std::move(fn), "store", "main", true);
            else if (fn) fn();
        };
        h.dropDeferredWaiters = [] {
            if (PostLoader* post = PostLoader::instance()) post->removeDoneCallbacks();
        };
        h.refreshDoors = [this] {
            if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->updateDoors();
            updateMainRooms("jewel");
            for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) refreshTopBar(kind);
        };
        h.createTeamBoard = [] {
            if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) menu->createTeamBoard();
        };
        h.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
    };
    c.subscribe = [this] {
        if (m_social) m_social->socialRequests().subscriptionSend();
        else fw::Dev::log("store: no social network in this run; no subscription dialog");
    };
    c.showOfferButton = [this] {
        lobby::TopBar* bar = topBar();
        if (bar && inLobby()) bar->showStarterPackButton();
    };
    c.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
    c.collections = [this]() -> eco::Collections* { return m_summary ? &m_summary->collections().collections() : nullptr; };
    c.rooms = [this] {
        std::vector<store::ShopRoom> out;
        content::Rooms* rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr;
        if (!rooms) return out;
        for (const rt::XmlNode& room : rooms->allRooms())
            out.push_back({static_cast<std::int32_t>(room.attributeInt("id", -1)),
                           static_cast<std::int32_t>(room.attributeInt("level", 1)), room.attribute("name"),
                           room.attribute("type"), room.attribute("enabled") == "true",
                           room.attribute("isStandAlone") == "true"});
        return out;
    };
    c.roomDownloaded = [this](std::int32_t roomId) { return m_roomDLC && m_roomDLC->isDownloading(roomId); };
    c.resolveAsset = [this](const std::string& path) { return m_roomContent ? m_roomContent->resolve(path) : path; };
    c.loadCollectionArt = [this](std::function<void()> done) {
        auto panels = [this, done = std::move(done)] {
            if (fw::Assets::getLibraryContent("rescueRoomStories") || !m_filesManager) {
                done();
                return;
            }
            std::vector<rt::LoadRequest> items;
            items.push_back(m_filesManager->getLibraryLoader("content", "rescueRoomStories", {}, 60000));
            // A panel that did not come shows its own failure notice.
            m_filesManager->makeLoader({.name = "rescueRoomStories", .maxConnections = 6, .skipFailed = true},
                                       {.onComplete = done, .onProgress = {},
                                        .onError = [](const rt::LoadItem& item) {
                                            fw::Dev::log("store: " + item.name() + " failed: " + item.error());
                                        }},
                                       std::move(items));
        };
        if (m_profile)
            m_profile->loadLibrary(std::move(panels));
        else
            panels();
    };
    c.playRoom = [this](std::int32_t roomId) {
        if (m_lobbyEntry) m_lobbyEntry->playRoom(roomId);
    };
    c.lobbyCollectionsChanged = showLobbyEntry;
    c.selectFriend = [this](const std::string& kind, bool request) { openSelectFriend(kind, request, {}); };
    c.guestGift = [] {
        if (auto upsell = svc::GuestGift::show()) fw::UIManager::i()->addPopUpScreen(upsell);
    };
    c.trackTransaction = [this](const std::string& productId, double dollars, const std::string& orderId,
                                const std::string& source) {
        if (m_analytics) m_analytics->trackTransaction(productId, dollars, orderId, source);
    };
    c.openSurpriseQuest = [this] {
        if (m_surprise) m_surprise->openQuest();
        else fw::Dev::log("store: the surprise room's quest is not ready yet");
    };
    c.recentSpender = [this] { return m_ads && m_ads->recentSpender(); };
    // Tickets or medals missing: the device's platform event, else the analytics event.
    c.trackMissing = [this](const std::string& event) {
        const std::int32_t room = m_roomLink && m_roomLink->world() ? m_roomLink->room().roomId : 0;
        if (Platform::isMobile()) {
            Platform::trackEvent(event, {{"subtype1", "game"}, {"subtype2", event}, {"level", std::to_string(room)}});
            return;
        }
        track("evt", {{"n", event}, {"s", m_login->userId()}, {"l", std::to_string(room)}, {"st1", "game"}, {"st2", event}});
    };
    c.powerUpsBoughtInRoom = [this] {
        if (!inLobby() && m_save) m_save->forceSave();
    };
    createOffers();
    c.offerPurchaseHooks = [this](store::PurchaseHooks& hooks) {
        if (m_offers) m_offers->fillPurchaseHooks(hooks);
        // A spin paid on the page is owed until the daily spinner spins it.
        hooks.recoveryOwners[store::type::DAILYSPIN] = [this](const nlohmann::json&) {
            if (m_bonus) bonus::grantPaidSpin(m_bonus->daily());
        };
        fillTournamentPurchaseHooks(hooks);
    };
    // Closing the out-of-coins popup offers the starter pack while it runs.
    c.starterPackOffer = [this](const std::string& source) {
        if (m_offers && m_offers->starterPackOffered()) m_offers->openStarterPack(source);
    };
    c.purchaseCompleted = [this] {
        if (m_offers) m_offers->purchaseCompleted();
    };
    c.vipLevel = [this] { return m_offers ? static_cast<int>(m_offers->vips().vipLevel()) : 0; };
    m_store = std::make_unique<ShellStore>(std::move(c));
    if (m_smileySource) {
        m_smileySource->shop = [this] {
            if (m_store) m_store->openSmileyShop();
        };
        // The chat's panel names what was to be bought by its locale id.
        m_smileySource->noMoney = [this](const std::string& whatToBuy) {
            if (m_store) m_store->noMoney({true, fw::Locale::i()->getString(whatToBuy).value_or(whatToBuy)});
        };
    }
    m_store->init();
    installGifts();
}

void StartupShell::refreshLobbyAfterShop() {
    lobby::TopBar* bar = topBar();
    if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) {
        // The button bar the store button hid comes back, but not under an open team board.
        const auto board = social::TeamBoard::current();
        if (bar && !(board && board->isOpen())) bar->showNoTeamButton();
        if (bar) bar->hidePause();
        menu->updateDoors();
        menu->updateRooms(false);
        for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) refreshTopBar(kind);
        // The lobby's entry sequence runs again over what the shop changed.
        if (m_entryChain) m_entryChain->doAnimations();
        if (bar) bar->showButtonRooms();
    }
    if (bar && Platform::isMobile()) bar->showButtonSetting();
}

} // namespace bingo
