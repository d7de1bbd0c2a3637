// The shell's economy steps: the economy made over the loaded save, the
// one-time repair of its stored counters, and the guest merges of start-up.
#include "app/CollectionChanges.h"
#include "app/StartupShell.h"

#include <cmath>

#include "app/AssetFailNotice.h"
#include "app/Bingo.h"
#include "app/GameData.h"
#include "app/Main.h"
#include "app/PostLoader.h"
#include "app/RoomLink.h"
#include "app/ShellDailyGifts.h"
#include "app/ShellSocial.h"
#include "bonus/DailyGifts.h"
#include "store/Catalogue.h"
#include "economy/collections/CollectionsHooks.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "framework/screens/UIManager.h"
#include "content/Rooms.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "lobby/TopBar.h"
#include "round/world/BingoWorld.h"
#include "platform/Platform.h"
#include "platform/PageScripts.h"
#include "runtime/data/XmlNode.h"
#include "service/Guest.h"
#include "service/GuestPopups.h"
#include "service/GuestWeb.h"
#include "service/SaveRepair.h"
#include "service/SocialGraphBridge.h"
#include "service/Updates.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

namespace {

// The game data's first-time grant of one kind ("tickets"@"firstTime",
// "money"@"firstTime").
std::int64_t firstTimeGrant(const char* element) { return gameDataWhole(element, "firstTime"); }

// The ticket half of the first-time grant, which guestMergeContext() hands to the merge as one of
// its rules.
std::int64_t firstTimeTickets() { return firstTimeGrant("tickets"); }

} // namespace

// Builds the economy over the save and then what depends on it, in a fixed order: bonus, social,
// smiley source, the room's wallet, session, store and guest records. A second call returns at
// once. The context's callbacks test m_bonus, m_offers and the other neighbours when they run,
// because several of them do not exist yet while the context is filled.
void StartupShell::createEconomy() {
    if (m_economy) return;
    ShellEconomyContext c;
    c.loop = &m_loop;
    c.stage = m_stage.get();
    c.login = m_login.get();
    c.save = m_save.get();
    c.stores = &m_platform->localStores();
    c.mobile = Platform::isMobile();
    c.refresh = [this](const std::string& kind) { refreshTopBar(kind); };
    c.showLoading = [](const std::string& text) {
        // The main game object may not exist yet, so the loading display is skipped without one.
        if (Bingo* game = Main::game()) game->showLoading(text);
    };
    c.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    // A room counts only while its world exists; otherwise the id is 0, also when the room link
    // itself is there.
    c.roomId = [this] { return m_roomLink && m_roomLink->world() ? m_roomLink->room().roomId : 0; };
    c.catalogue = [this] { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    c.initPromotions = [this] {
        if (m_lobbyChain) m_lobbyChain->initPromotions();
        if (m_offers) m_offers->sessionJoined();
    };
    c.spinCount = [this]() -> std::int64_t { return m_bonus ? m_bonus->spins().count() : 0; };
    // The reward screen opens only if the wheel accepts the credit for this ad id, so a refused
    // credit shows nothing.
    c.grantSpin = [this](const std::string& adId) {
        if (m_bonus && m_bonus->wheel().creditIncentiveAd(adId)) m_bonus->wheelScreens().openSpinReward();
    };
    c.bingosRestored = [this](std::int64_t bingos) {
        if (m_bonus) m_bonus->bingosCounted(bingos);
    };
    // Reads c.mobile, so it has to come after that field is set. On a mobile device the page is
    // not even asked.
    c.pageScriptsAvailable = !c.mobile && m_platform->page().available();
    c.incentiveAdRewardUrl = m_options.incentiveAdRewardUrl;
    c.sessionScreens = [this](svc::SessionHooks& hooks) { fillSessionHooks(hooks); };
    m_economy = std::make_unique<ShellEconomy>(std::move(c));
    // Has to follow the assignment of m_economy, because createBonus() returns without doing
    // anything while it is null.
    createBonus();
    createSocial();
    // Built on the economy's smilies, so the economy must outlive it. Its shop and noMoney slots
    // are filled in createStore(), once there is a store to open.
    m_smileySource = std::make_unique<EconomySmileySource>(m_economy->smilies());
    if (m_roomLink) {
        // The room's purchase hooks start from the economy's wallet and get the sound and the
        // surprise room's refusal added before the move. Anything set on this local object after
        // setWallet() would not reach the room.
        round::BuyCardHooks wallet = m_economy->wallet();
        wallet.playSound = [](const std::string& id) {
            if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(id);
        };
        wallet.refusePurchase = surpriseCardRefusal();
        m_roomLink->setWallet(std::move(wallet));
        // The room link receives plain pointers here and in the next call. The smiley source and
        // the economy must not be replaced while it still uses them.
        m_roomLink->setSmileySource(m_smileySource.get());
        m_roomLink->setEconomy(m_economy.get());
    }
    // The error screen's close button sends a failed coin change again
    // through a new session room, with its original stamp.
    lobby::ErrorScreen::setReconnect(
        [this](const std::string& encoded, const std::string& reason, std::function<void()> onJoined) {
            // Without an economy the request is dropped and onJoined is not called.
            if (m_economy) m_economy->reconnect(encoded, reason, std::move(onJoined));
        });
    // The session room opens at the save's first login; one that came
    // before the save had loaded opens it now.
    if (m_loggedIn) m_economy->openSession();
    // Comes after the bonus because the store's last step, installGifts(), returns without effect
    // when there is no bonus.
    createStore();
    // The client is asked of the login at each use and not fixed here, so the records follow a
    // login that changes its client. The merges borrow this object through guestMergeContext().
    m_guestRecords = std::make_unique<svc::GuestClientRecords>(*m_connector, m_login->gameId(), m_platform->secureStore(),
                                                               [this] { return m_login->client(); });
}

// Fills one context with everything the store needs of the shell, then makes the offers, the
// store, the smiley hooks and the gifts, in that order. It needs the economy and runs once. Most
// callbacks test their neighbour when called and answer with a neutral value (0, false, null or an
// empty string) while it is missing.
void StartupShell::createStore() {
    if (m_store || !m_economy) return;
    ShellStoreContext c;
    c.loop = &m_loop;
    c.login = m_login.get();
    c.save = m_save.get();
    c.economy = m_economy.get();
    c.page = &m_platform->page();
    c.mobile = Platform::isMobile();
    // The dot belongs to the prefix: an application id "com.example.game" gives
    // "com.example.game.", to which a product name can be added directly.
    c.productPrefix = m_options.profile.applicationId + ".";
    c.portalSiteId = m_options.portalSiteId;
    c.refreshTopBar = [this](const std::string& kind) { refreshTopBar(kind); };
    c.addSpins = [this](std::int64_t spins) {
        if (!m_bonus) {
            fw::Dev::log("store: no prize wheel yet; " + std::to_string(spins) + " spins are not added");
            return;
        }
        // The count changes before the event and the redraw, so that listeners and the top bar
        // read the new number.
        m_bonus->spins().add(static_cast<std::int32_t>(spins));
        m_bonus->events().dispatchChangeInSpinCount();
        refreshTopBar("Spins");
    };
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    // The token is read from the login whenever the bridge asks, so a renewed one is picked up.
    // Without a login it is an empty string.
    c.graph = svc::socialGraphBridge(m_platform->socialNetwork(), [this] {
        return m_login ? m_login->accessToken() : std::string();
    });
    c.playerLevel = [this] { return m_economy ? static_cast<int>(m_economy->level()) : 0; };
    // This is the room's roomIdTrack and not the roomId that trackMissing and the other contexts
    // use. The two fields are not interchangeable.
    c.roomIdTrack = [this] { return m_roomLink && m_roomLink->world() ? m_roomLink->room().roomIdTrack : 0; };
    c.tutorialShowing = [this] { return tutorialState() && tutorialState()->flags.isShowingTutorial; };
    c.requestUnlocked = [this] { return m_social && m_social->share().unlockPowerUp(); };
    c.requestHoursLeft = [this] { return m_social ? m_social->share().hoursLeft() : 0; };
    // The request's time goes on the feed post, the story and the share record alike.
    c.requestPowerUps = [this] {
        if (!m_social) return;
        // The time is taken once and its fraction dropped, so the three records below carry the
        // same whole number. Reading the clock for each could give them different times.
        const auto t = static_cast<std::int64_t>(fw::TimeStamp::utcTime());
        m_social->socialRequests().requestShared(t, "power_up");
        m_social->gameAction().requestPowerUp(static_cast<double>(t));
        m_social->share().saveCurrentShare(static_cast<double>(t));
    };
    c.lobbyRefresh = [this] { refreshLobbyAfterShop(); };
    // The full-screen store and the subscription offer give the lobby and
    // its top bar back as they close.
    c.fillStoreLobbySide = [this](store::StoreLobbySide& side) {
        // These callbacks ask for the lobby state and the top bar each time they run, since the
        // bar is null until the lobby first shows it.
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
        side.showRoomsButton = [this] {
            if (lobby::TopBar* bar = topBar()) bar->showButtonRooms();
        };
    };
    // Keeps its own copy of fillStoreLobbySide, which must be set above. The context is moved into
    // the store further down, so a reference to its field would dangle when the screen is filled
    // later.
    c.fillStoreScreen = [this, side = c.fillStoreLobbySide](store::StoreHooks& h) {
        side(h.lobby);
        h.hideStarterPackButton = [this] {
            if (lobby::TopBar* bar = topBar()) bar->hideStarterPackButton();
        };
        h.loading = [](bool shown) {
            if (Bingo* game = Main::game()) shown ? game->showLoading() : game->hideLoading();
        };
        // No post loader at all counts as done. whenDeferredDone follows the same rule, so a
        // caller that sees true here also gets its function run at once there.
        h.deferredDone = [] {
            PostLoader* post = PostLoader::instance();
            return !post || post->isDone();
        };
        h.whenDeferredDone = [](std::function<void()> fn) {
            PostLoader* post = PostLoader::instance();
            // Exactly one path is taken: the function waits for a loader that is still busy, or
            // runs immediately. An empty function is tested only on the immediate path.
            if (post && !post->isDone()) post->addDoneCallback(std::move(fn), "store", "main", true);
            else if (fn) fn();
        };
        h.dropDeferredWaiters = [] {
            if (PostLoader* post = PostLoader::instance()) post->removeDoneCallbacks();
        };
        h.refreshDoors = [this] {
            // The cast gives null when the current screen is not the main menu, and the doors are
            // then left alone. The four counters are redrawn in either case.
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
        // The bar can exist while a room is shown, so the lobby is tested too and the button does
        // not appear over a round.
        if (bar && inLobby()) bar->showStarterPackButton();
    };
    c.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
    // The summary owns the collections and may be made later than the store, so they are looked up
    // at each call and are null until then.
    c.collections = [this]() -> eco::Collections* { return m_summary ? &m_summary->collections().collections() : nullptr; };
    // Copies the catalogue into plain records, so the store keeps no XML nodes. A room without an
    // id becomes -1 and one without a level becomes 1. The two flags hold only for the exact text
    // "true"; a missing attribute or "1" reads as false. Without a catalogue the list is empty.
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
    // Without room content the path is returned unchanged, so the caller still gets a path it can
    // try.
    c.resolveAsset = [this](const std::string& path) { return m_roomContent ? m_roomContent->resolve(path) : path; };
    // Loads in two stages: the profile's library first, then the story panels, with done handed on
    // to the last stage. Each stage that is not needed or not possible passes straight on, so that
    // a missing profile or files manager does not leave the caller waiting.
    c.loadCollectionArt = [this](std::function<void()> done) {
        auto panels = [this, done = std::move(done)] {
            // A library already in memory is not fetched again, and without a files manager there
            // is nothing to fetch with. Both cases go directly to done.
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
        // The panels are the follow-up of the profile's load, not a parallel one. Without a
        // profile they start at once.
        if (m_profile)
            m_profile->loadLibrary(std::move(panels));
        else
            panels();
    };
    // Goes through the lobby's entry and not straight to enterRoom(), because the entry refuses a
    // room locked for the player's level.
    c.playRoom = [this](std::int32_t roomId) {
        if (m_lobbyEntry) m_lobbyEntry->playRoom(roomId);
    };
    c.lobbyCollectionsChanged = showLobbyEntry;
    c.selectFriend = [this](const std::string& kind, bool request) { openSelectFriend(kind, request, {}); };
    c.guestGift = [] {
        // The popup pointer is tested, so nothing is put on screen when there is no gift to show.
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
        // The room id is sent as the level in both branches, as text: "0" outside a room, "300" in
        // room 300.
        const std::int32_t room = m_roomLink && m_roomLink->world() ? m_roomLink->room().roomId : 0;
        // The return keeps the two reports apart, so one missing item is not counted on the
        // platform and in the analytics as well.
        if (Platform::isMobile()) {
            Platform::trackEvent(event, {{"subtype1", "game"}, {"subtype2", event}, {"level", std::to_string(room)}});
            return;
        }
        track("evt", {{"n", event}, {"s", m_login->userId()}, {"l", std::to_string(room)}, {"st1", "game"}, {"st2", event}});
    };
    c.powerUpsBoughtInRoom = [this] {
        // Forces a save only for a purchase made away from the lobby; in the lobby this hook does
        // nothing.
        if (!inLobby() && m_save) m_save->forceSave();
    };
    // Runs while m_store is still null, so createOffers() must not count on a store being there.
    createOffers();
    // The order matters where two sources set the same slot: the offers fill first, the daily
    // spin's owner is assigned over them, and the tournament comes last and so has the final word.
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
    // The context is moved here. A callback added to it below this line would not reach the store.
    m_store = std::make_unique<ShellStore>(std::move(c));
    // Completes the smiley source that createEconomy() made before there was a store.
    if (m_smileySource) {
        m_smileySource->shop = [this] {
            if (m_store) m_store->openSmileyShop();
        };
        m_smileySource->noMoney = [this](const std::string& whatToBuy) {
            if (m_store) m_store->noMoney({true, whatToBuy});
        };
    }
    // Called after m_store is assigned and the smiley slots are filled, so callbacks that start-up
    // triggers find the store through the member.
    m_store->init();
    // Comes last because the gifts receive the store's plain pointer, which would be null any
    // earlier.
    installGifts();
}

// Gathers the daily gifts' neighbours and hands them to installDailyGifts(). Bonus, economy, store
// and login are borrowed pointers and have to outlive the gifts. The bonus and the economy are
// required; the summary, the social features and the room link may be missing, and the callbacks
// test for them.
void StartupShell::installGifts() {
    if (!m_bonus || !m_economy) return;
    DailyGiftParts parts;
    parts.bonus = m_bonus.get();
    parts.economy = m_economy.get();
    parts.store = m_store.get();
    parts.login = m_login.get();
    parts.mobile = Platform::isMobile();
    parts.rooms = [this] { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    parts.collections = [this]() -> eco::Collections* { return m_summary ? &m_summary->collections().collections() : nullptr; };
    parts.refreshTopBar = [this](const std::string& kind) { refreshTopBar(kind); };
    parts.postDailyTickets = [this](std::int64_t tickets, bool explicitShare) {
        if (!m_social) return;
        // The post is made for both kinds of share, and only an explicit one is also recorded for
        // friends. Collecting 5 tickets with explicitShare false sends the post and leaves the
        // share record as it was.
        m_social->gameAction().collectDailyTickets(static_cast<int>(tickets), explicitShare);
        // A share the player chose is offered to the friends to claim.
        if (explicitShare) m_social->share().saveCurrentShare(std::floor(fw::TimeStamp::utcTime()), social::Share::TICKETS);
    };
    parts.inviteFriends = [this] { openInviteDialog(true); };
    parts.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    parts.roomId = [this] {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        return world ? world->room().roomId : 0;
    };
    parts.tutorialShowing = [this] { return m_tutorialState && m_tutorialState->flags.isShowingTutorial; };
    installDailyGifts(std::move(parts));
}

// Runs from createEconomy() before the social features and the store exist. The callbacks
// therefore test m_store, m_featureHints and the others when called, and must not copy those
// pointers while the context is filled. It needs the economy and runs once.
void StartupShell::createBonus() {
    if (m_bonus || !m_economy) return;
    ShellBonusContext c;
    c.save = m_save.get();
    c.login = m_login.get();
    c.stores = &m_platform->localStores();
    c.economy = m_economy.get();
    c.mobile = Platform::isMobile();
    c.collections = [this]() -> eco::Collections* { return m_summary ? &m_summary->collections().collections() : nullptr; };
    c.catalogue = [this] { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    // Read from the roles when asked, so a value filled in after the bonus is made still counts.
    c.puppyRoomId = [this] { return m_roles.puppyRoomId; };
    c.roomDownloaded = [this](std::int32_t roomId) { return m_roomDLC && m_roomDLC->isDownloading(roomId); };
    c.refresh = [this](const std::string& kind) { refreshTopBar(kind); };
    c.seed = m_options.bonusSeed;
    c.loop = &m_loop;
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    c.noCoins = [this] {
        store::NoMoneyRequest request;
        request.coins = true;
        request.toBuy = "Play!";
        // A missing store and a store that declines to show the popup are treated alike: the only
        // trace is a log line.
        if (!m_store || !m_store->noMoney(std::move(request))) fw::Dev::log("store: no out-of-coins popup for the slot machine");
    };
    c.openSpinShop = [this] {
        if (!m_store || !m_store->openSpinShop()) fw::Dev::log("spin shop: the store could not open it");
    };
    // Before the tutorial's record is loaded the first-use spin waits.
    c.slotTutorialDone = [this] { return !m_tutorialState || m_tutorialState->slotMachineTutorial(); };
    c.markSlotTutorialDone = [this] {
        if (m_tutorialState) m_tutorialState->setFlag("slotMachine", true);
    };
    c.openSlotHint = [this] {
        if (m_featureHints) m_featureHints->openSlotMachine();
    };
    // Frame 0 stands for having no hints object.
    c.slotHintFrame = [this] { return m_featureHints ? m_featureHints->slotMachineFrame() : 0; };
    c.removeSlotHint = [this] {
        if (m_featureHints) m_featureHints->removeSlotMachine();
    };
    c.showIncentiveAd = [this] { showIncentiveAd(); };
    c.adButtonChanged = [this] { adAvailabilityChanged(); };
    c.inMainMenu = [this] { return inLobby(); };
    c.roomId = [this] { return m_roomLink && m_roomLink->world() ? m_roomLink->room().roomId : 0; };
    // Opened over a room, the slot machine's header follows the purchase
    // panel's countdown.
    c.restTexts = [this]() -> std::pair<std::string, std::string> {
        // Both texts are read from the running world at each call. Outside a round the pair holds
        // two empty strings.
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        if (!world) return {};
        return {world->countdown().restTxt(), world->countdown().restNumberTxt()};
    };
    c.cardsInPlay = [this] {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        // A world alone is not enough: a player in a room with zero cards counts as not playing.
        return world && world->cardsInPlay() > 0;
    };
    c.tablet = Platform::isIpad();
    m_bonus = std::make_unique<ShellBonus>(std::move(c));
}

// Gives the lobby back after the shop has closed. With the main menu current it restores the bar,
// rebuilds doors and rooms, redraws the counters and only then restarts the entry sequence, which
// so runs over refreshed values. Over another screen that whole part is skipped.
void StartupShell::refreshLobbyAfterShop() {
    lobby::TopBar* bar = topBar();
    if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen())) {
        // The button bar the store button hid comes back, but not under an open team board.
        const auto board = social::TeamBoard::current();
        // With the team board open, the button bar stays hidden. With no board, or a closed one,
        // it returns.
        if (bar && !(board && board->isOpen())) bar->showNoTeamButton();
        if (bar) bar->hidePause();
        menu->updateDoors();
        menu->updateRooms(false);
        for (const char* kind : {"Money", "Tickets", "Spins", "PowerUps"}) refreshTopBar(kind);
        // The lobby's entry sequence runs again over what the shop changed.
        if (m_entryChain) m_entryChain->doAnimations();
        if (bar) bar->showButtonRooms();
    }
    // Stands outside the main menu test on purpose of its scope: on a mobile device the settings
    // button returns whichever screen is current.
    if (bar && Platform::isMobile()) bar->showButtonSetting();
}

// Passes one change on to whoever shows it. The guest's coins and the room's view come before the
// test for a bar, because neither needs one: a change made before the lobby first shows its bar
// still reaches them. A kind that the chain below does not know is still given to the room but
// changes nothing on the bar.
void StartupShell::refreshTopBar(const std::string& kind) {
    // Only a change of money concerns the merge, so the other kinds skip this step.
    if (kind == "Money") keepGuestCoinsForTheMerge();
    if (m_roomLink) m_roomLink->refreshView(kind);
    lobby::TopBar* bar = topBar();
    if (!bar) return;
    if (kind == "Money") bar->updateMoney();
    else if (kind == "Tickets") bar->updateTickets();
    else if (kind == "XP") bar->updateXP();
    else if (kind == "PowerUps") bar->updatePowerUps();
    else if (kind == "BingoMedals") bar->updateBingoMedals();
    else if (kind == "Spins") bar->updateSpins();
    else if (kind == "FreeSpinTaken") bar->takeDailyFreeSpin();
    else if (kind == "Messages") bar->updateMessages();
}

// Waits for the loaded record, since repairing counters before that would work on values that are
// not the player's. Without an economy, a save or loaded data it returns and can be called again
// later.
void StartupShell::repairCounters() {
    if (!m_economy || !m_save || !m_save->loadedData()) return;
    // The summary owns the collections; without it the bookkeeping group
    // finds no rooms and leaves the record as it is.
    const svc::RepairCollections collections =
        m_summary ? eco::repairCollections(m_summary->collections().collections()) : svc::RepairCollections{};
    // The record is saved only if runOnce() answers true, so a call with nothing to keep causes no
    // write.
    if (svc::SaveRepair::runOnce(m_economy->mergeTarget(), collections,
                                 [](const std::string& line) { fw::Dev::log("save repair: " + line); }))
        m_save->save();
}

// Builds the context that the device merge and the web merge share. It dereferences m_economy
// without a test, so callers check the economy first, as startDeviceMerge() and startWebMerge()
// do. The player and the records are borrowed pointers, and the rules capture the shell, so a
// merge must not outlive either.
svc::GuestMergeContext StartupShell::guestMergeContext() {
    svc::GuestMergeContext c;
    c.player = &m_economy->mergeTarget();
    c.records = m_guestRecords.get();
    c.rules.powerUpIds = eco::PowerUps::POWER_UPS();
    c.rules.firstTimeTickets = firstTimeTickets();
    // The neutral answers differ: without a tutorial state the tutorial counts as done, while
    // without a bonus the daily and weekly rewards count as not received.
    c.rules.basicTutorialDone = [this] { return !m_tutorialState || m_tutorialState->hasDoneBasicTutorial(); };
    c.rules.hasReceivedTodayBonus = [this] { return m_bonus && m_bonus->daily().hasReceivedTodayBonus(); };
    c.rules.hasReceivedWeekly = [this](const std::string& kind) {
        bonus::WeeklyReward reward{};
        // The order of the tests matters: rewardNamed() turns the name into the reward that
        // hasReceivedPrev() then reads. An unknown name stops there and answers false, so the
        // initial value of reward is not used by mistake.
        return m_bonus && bonus::WeeklyBonus::rewardNamed(kind, reward) && m_bonus->weekly().hasReceivedPrev(reward);
    };
    c.rules.redrawTickets = [this] { refreshTopBar("Tickets"); };
    c.rules.redrawXp = [this] { refreshTopBar("XP"); };
    // The merged record's sound settings are in the save: the sound plays by
    // them, the room music follows, and the bar's switches show them.
    c.rules.applySound = [this](bool sound, bool music) {
        // The sound manager is reached only when the context exists and has sound. The room music
        // and the bar's switches below follow the settings even when it does not.
        if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) {
            fw::SfxMgr::i()->toggleSound(sound);
            fw::SfxMgr::i()->toggleMusic(music);
        }
        if (m_music) m_music->setMusicEnabled(music);
        if (lobby::TopBar* bar = topBar()) bar->showHideSoundButtons();
    };
    // May be called while popups are still open, since mergeWelcome() does its own waiting.
    c.rules.welcome = [this] { mergeWelcome(); };
    // The merged record may owe the player the lobby's popups (the daily
    // bonus its dates allow now): over the lobby, its sequence runs again.
    c.restartLobby = m_lifetime.guard([this] { continueLobbyPopups(); });
    return c;
}

// Starts the basic tutorial after a merge, as soon as the screen is free. It re-arms itself by a
// timer and ends when the tutorial is done or showing, when there is no screen manager, or when
// startIfDue() answers true.
void StartupShell::mergeWelcome() {
    if (!m_tutorial || !m_tutorialState) return;
    // Tested again on each round, so a tutorial started or finished elsewhere in the meantime ends
    // the waiting.
    if (m_tutorialState->hasDoneBasicTutorial() || m_tutorialState->flags.isShowingTutorial) return;
    fw::UIManager* manager = m_context && m_context->hasUi() ? fw::UIManager::i() : nullptr;
    if (!manager) return;
    // Not over a popup, nor over the thank-you of a first device merge: a
    // second later, for as long as it takes.
    const bool waits = manager->hasPopupScreen() || svc::UpsellFacebook::showing();
    // While a popup is up, startIfDue() is not called at all. If it is called and answers false,
    // the same timer tries again. The lifetime guard keeps a pending timer from running on a
    // destroyed shell.
    if (waits || !m_tutorial->startIfDue(m_save && m_save->loadedData()))
        m_loop.setTimeout(1000, m_lifetime.guard([this] { mergeWelcome(); }));
}

// The existing merge object is what blocks a second start. It is stored before init(), so code
// that init() triggers already sees the merge in place.
void StartupShell::startDeviceMerge() {
    if (!m_economy || m_deviceMerge) return;
    m_deviceMerge = makeDeviceMerge();
    m_deviceMerge->init();
}

std::unique_ptr<svc::UpSell> StartupShell::makeDeviceMerge() {
    svc::UpSellContext c;
    // Assigns only the shared base part of the context from guestMergeContext(); the device's own
    // fields are filled after it.
    static_cast<svc::GuestMergeContext&>(c) = guestMergeContext();
    c.device = Platform::isMobile();
    c.udid = Platform::udid();
    // The guest this device played as, also after a lost credential replaced the first one.
    c.guestKey = m_login->deviceGuestId();
    c.checkInfoUpsell = [this](bool firstMerge) {
        // The flag is stored for either value, but the upsell is asked to check only after a first
        // merge. The flag is set before that call, so the check can rely on it.
        m_firstMergeClosed = firstMerge;
        if (firstMerge && m_upsell) m_upsell->checkInfoUpsell();
    };
    return std::make_unique<svc::UpSell>(std::move(c));
}

// Fills in the steps that the lobby chain runs for a web guest; the order in which they run is the
// chain's. webGuestVisit answers false without an economy, while the wallet steps dereference it
// directly and so need it made.
void StartupShell::addWebGuestSteps(LobbyChainSteps& s) {
    // A web guest of the stand-alone site plays every visit from a fresh record.
    s.webGuestVisit = [this] {
        // All four conditions must hold. The economy is tested first, so a visit without one is
        // simply not treated as a web guest's.
        return m_economy && m_login->isStandaloneWeb() && svc::GuestWeb::firstTime() && m_login->isGuestWeb();
    };
    s.removeWebGuest = [this](std::function<void()> done) {
        svc::GuestWebMerge::removeGuest(m_login->guestWebName(), done);
    };
    // Puts the tutorial, the experience and the power-ups back to their start and then redraws the
    // two counters. Coins and tickets are not touched here; emptyWallet below is the step for
    // those.
    s.resetWebGuest = [this] {
        svc::Updates::setIsFirstTime(true);
        if (m_tutorialState) m_tutorialState->setHasDoneBasicTutorial(false);
        dailyUserReport();
        m_economy->experience().setXPDirect(0);
        m_economy->powerUpInventory().removeAll();
        refreshTopBar("XP");
        refreshTopBar("PowerUps");
    };
    s.portal = [this] { return m_login->isPortava(); };
    s.coins = [this] { return m_economy->coins(); };
    s.clearFirstTime = [] { svc::Updates::setIsFirstTime(false); };
    s.creditFirstTimeCoins = [this] { m_economy->coinMirror().addCoins(firstTimeGrant("money"), "first_time"); };
    s.emptyWallet = [this] {
        // The balance is cleared by booking its negative: 250 coins become addCoins(-250), and an
        // empty balance books nothing. Tickets have a direct setter and need no such sum.
        if (const std::int64_t coins = m_economy->coins(); coins != 0) m_economy->coinMirror().addCoins(-coins, "");
        m_economy->ticketCounter().setTickets(0);
        refreshTopBar("Tickets");
    };
}

// Starts the web merge at most once and only for a stand-alone site outside mobile devices. Each
// early return leaves m_webMerge null, so a later call, for example after the login has connected,
// can still start it.
void StartupShell::startWebMerge() {
    if (!m_economy || m_webMerge || Platform::isMobile() || !m_login->isStandaloneWeb()) return;
    // A site account's first visit in this browser takes over the web
    // guest's progress; only the account this connection authenticated.
    if (!svc::GuestWeb::firstTimeQOR() || !(m_login->fbConneted() || m_login->isPortava())) return;
    const auto account = svc::GuestWeb::qoruid();
    // Without a stored account id there is nothing to merge into, so the merge object is not made.
    if (!account) return;
    // Made only after all the conditions have passed, because its existence is what stops later
    // calls. The economy was tested at the top, as guestMergeContext() requires.
    m_webMerge = std::make_unique<svc::GuestWebMerge>(guestMergeContext());
    m_webMerge->guestToRegistered(*account, m_login->authenticatedAccountId());
}

} // namespace bingo
