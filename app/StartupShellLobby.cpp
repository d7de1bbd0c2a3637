// The shell's way from the main game object to the lobby: the main object,
// the player's save, the lobby chain's steps, the round summary and the save
// on quitting.
#include "app/StartupShell.h"

#include "app/GuestGateWiring.h"
#include "app/LobbyOnShow.h"
#include "service/GuestPopups.h"
#include "app/ShellAds.h"
#include "app/ShellCampaigns.h"
#include "framework/context/AppContext.h"
#include "framework/sound/SfxMgr.h"
#include "app/ShellDailyGifts.h"
#include "app/ShellPatterns.h"
#include "app/ShellProfile.h"
#include "app/ShellSocial.h"
#include "app/StartupValidation.h"
#include "framework/dev/BuildFlags.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/BackKey.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "rooms/megacard/MegaCardNew.h"
#include "rooms/tournament/Tournament.h"
#include "round/chat/BadWords.h"
#include "round/engine/Room.h"
#include "round/world/GameUIDummy.h"
#include "runtime/display/Event.h"
#include "service/Guest.h"
#include "service/PlayerioDataBackUp.h"

namespace bingo {

void StartupShell::createMain() {
    BingoNeighbours neighbours;
    neighbours.guestChoice = guestGateChoice(m_loop, *m_login, m_lifetime);
    neighbours.lobbyChain = [this] { m_tweener->delayedCallFrames(1, [this] { startLobby(); }, m_lifetime); };
    neighbours.stores = &m_platform->localStores();
    // One waiting popup at a time over the screen, while a purchase or a
    // request waits for an answer.
    neighbours.openWaitingServer = [] {
        auto* manager = fw::UIManager::i();
        if (const auto& open = manager->popupScreens())
            for (const auto& popup : *open)
                if (std::dynamic_pointer_cast<lobby::WaitingServer>(popup)) return;
        if (auto waiting = lobby::WaitingServer::make()) manager->addPopUpScreen(waiting);
    };
    neighbours.closeWaitingServer = [] {
        auto* manager = fw::UIManager::i();
        std::vector<std::shared_ptr<fw::BaseUIScreen>> waiting;
        if (const auto& open = manager->popupScreens())
            for (const auto& popup : *open)
                if (std::dynamic_pointer_cast<lobby::WaitingServer>(popup)) waiting.push_back(popup);
        for (const auto& popup : waiting) manager->removePopupScreen(popup);
    };
    neighbours.openErrorPopup = [](const std::optional<std::string>& text) {
        if (auto popup = lobby::ErrorScreen::make(text)) fw::UIManager::i()->addPopUpScreen(popup);
    };
    neighbours.overlayRules.roomEntryUnderWay = [this] { return m_roomLink && m_roomLink->entry().loadingGame(); };
    neighbours.overlayRules.tutorialForceLoading = [this] { return m_tutorialState && m_tutorialState->flags.forceLoading; };
    neighbours.overlayRules.tutorialShowing = [this] { return m_tutorialState && m_tutorialState->flags.isShowingTutorial; };
    auto game = std::make_unique<Bingo>(m_loop, *m_login, m_overlayLayer, std::move(neighbours), m_filesManager.get());
    m_roomLink = std::make_unique<RoomLink>(m_loop, *m_login, *m_filesManager, Platform::isMobile(), roomLinkHooks(*game));
    DiscoParts disco;
    disco.loop = &m_loop;
    disco.roles = &m_roles;
    disco.catalogue = [this] { return catalogue(); };
    disco.playerLevel = [this] { return m_economy ? static_cast<int>(m_economy->level()) : 1; };
    m_disco = std::make_unique<ShellDisco>(std::move(disco));
    m_roomLink->setSpecialRooms(m_disco.get());
    createMystery();
    createTutorial();
    createMusic();
    m_lobbyEntry = std::make_unique<ShellRoomEntry>(*this);
    // Back (Escape) while a room loads gives the entry up: the player is back
    // in the lobby and whatever the entry still receives is ignored. Over a
    // popup the key is the popup's: it leaves it as its own close does (or
    // does nothing where it offers none), and neither the room behind nor
    // the host hears it.
    m_hostInput->setBackHandler([this] {
        if (m_roomLink && m_roomLink->entry().loadingGame()) {
            m_roomLink->entry().abandon();
            return true;
        }
        return fw::backKeyToPopups(*fw::UIManager::i());
    });
    LobbyEconomy economy;
    economy.counters = [this]() -> const lobby::PlayerCounters* { return m_economy.get(); };
    economy.levelStarts = [this] { return m_economy ? m_economy->levelStarts() : std::vector<std::int64_t>{}; };
    economy.exit = roomExit();
    economy.store = [this] {
        if (m_store) m_store->openCoins();
    };
    economy.ticketStore = [this] {
        if (m_store) m_store->openTickets();
    };
    economy.getSpins = [this] {
        if (m_bonus) m_bonus->wheelScreens().openGetSpins();
        else fw::Dev::log("spin offer: the player save has not loaded yet");
    };
    economy.powerUpStore = [this] {
        if (m_store) m_store->openPowerUpShop();
    };
    economy.crmRequest = [this](const std::string& trigger) {
        if (m_campaigns) m_campaigns->glue().showCRMPopup(trigger, false, true);
    };
    economy.lastReceivedBonus = [this] { return m_bonus ? m_bonus->daily().lastReceivedBonus() : 0.0; };
    economy.lastReceivedSpin = [this] { return m_bonus ? m_bonus->daily().lastReceivedSpin() : 0.0; };
    economy.freeSpinPaidOut = [this] { return !m_bonus || m_bonus->freeSpinPaidOut(); };
    economy.firstTimeSpin = [this] { return m_bonus && m_bonus->daily().firstTimeSpin(); };
    economy.openDailySpinner = [](bool readyToSpin) { openDailySpinner(readyToSpin); };
    economy.dailyBonus = [] { openDailyTicketsThroughBoard(); };
    economy.inbox = [this] {
        // A device player not connected through the social network is asked to connect first.
        if (Platform::isMobile() && !m_login->fbConneted()) {
            if (auto upsell = svc::GuestGift::show()) fw::UIManager::i()->addPopUpScreen(upsell);
            return;
        }
        openInbox();
    };
    economy.tournamentMenu = [this] {
        if (!roomOpenToPlayer(rooms::Tournament::ROOM_ID)) return;
        if (m_tournament) m_tournament->open();
        else fw::Dev::log("tournament menu: the player save has not loaded yet");
    };
    economy.help = [this] { openHelp(); };
    economy.fullStore = [this] {
        if (m_store) m_store->openStore();
    };
    economy.subscription = [this] {
        if (m_store) m_store->openSubscription();
    };
    economy.tournamentRoom = [this] {
        if (!roomOpenToPlayer(rooms::Tournament::ROOM_ID)) return;
        if (m_tournament) m_tournament->openFromTopBar();
        else fw::Dev::log("tournament room: the player save has not loaded yet");
    };
    economy.prizeWheel = [this] {
        if (m_bonus) m_bonus->wheelScreens().openWheel();
        else fw::Dev::log("prize wheel: the player save has not loaded yet");
    };
    economy.slotMachine = [this] {
        if (!m_bonus || !m_bonus->openSlotMachine()) fw::Dev::log("slot machine: the bonuses are not made yet; it does not open");
    };
    MegaCardRoomParts mega;
    mega.mobile = Platform::isMobile();
    mega.files = m_filesManager.get();
    mega.megaCard = [this]() -> rooms::MegaCardNew* { return m_summary ? &m_summary->megaCard() : nullptr; };
    mega.collections = [this]() -> ShellCollections* { return m_summary ? &m_summary->collections() : nullptr; };
    mega.profile = [this] { return m_profile.get(); };
    mega.tutorial = [this] { return m_tutorialState.get(); };
    mega.hints = [this] { return m_featureHints.get(); };
    mega.topBar = [this] { return topBar(); };
    mega.resolvePath = [this](const std::string& path) { return m_roomContent ? m_roomContent->resolve(path) : path; };
    m_megaCardRoom = std::make_unique<ShellMegaCard>(std::move(mega));
    economy.megaCardRoom = [this] {
        if (roomOpenToPlayer(rooms::MegaCardNew::MEGACARD_ROOM_ID)) m_megaCardRoom->open();
    };
    economy.questAlreadyCompleted = [this] { return m_surprise && m_surprise->questAlreadyCompleted(); };
    economy.surpriseRoomId = [] { return ShellSurprise::surpriseRoomId(); };
    economy.doorMode = [this](std::int32_t roomId) { return m_disco ? m_disco->doorMode(roomId) : std::string(); };
    economy.surpriseQuest = [this] {
        if (m_surprise) m_surprise->openQuest();
        else fw::Dev::log("surprise room quest: the player save has not loaded yet");
    };
    economy.surpriseRoomButton = [this] {
        if (m_surprise) m_surprise->openFromTopBar();
        else fw::Dev::log("surprise room quest: the player save has not loaded yet");
    };
    economy.prepareQuest = [this] {
        if (m_surprise) m_surprise->setUp();
    };
    economy.playMenuMusic = [this] {
        if (m_music) m_music->playMenuMusic();
    };
    economy.isProRoom = [this](std::int32_t roomId) { return m_roomLink && m_roomLink->segregation().isProRoom(roomId); };
    economy.profile = [this] {
        if (m_profile) m_profile->openFromTopBar();
        else fw::Dev::log("profile: the player save has not loaded yet");
    };
    economy.profileAt = [this](std::int32_t roomId) {
        if (m_profile) m_profile->openOwn(roomId);
        else fw::Dev::log("profile: the player save has not loaded yet");
    };
    // The story from its first page, with its page buttons.
    economy.rescueStory = [this](std::int32_t roomId) { openStory(roomId, 1, true); };
    economy.rescueCollection = [this](std::int32_t roomId) {
        content::Rooms* rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr;
        if (!rooms || !m_store) return;
        for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
            if (auto at = table->find(roomId); at != table->end()) {
                m_store->openRescueCollection(at->second);
                return;
            }
        fw::Dev::log("store: no room " + std::to_string(roomId) + " for its collection popup");
    };
    economy.profileOf = [this](const std::string& userId) {
        if (m_profile) m_profile->open(userId);
        else fw::Dev::log("profile: the player save has not loaded yet");
    };
    economy.topBarExtras = [this](lobby::TopBarServices& services) { fillTopBarServices(services); };
    m_lobby = lobbyInstaller(m_loop, *m_roomDLC, m_roles, m_lobbyEntry.get(), std::move(economy), m_transport.get());
    m_main = std::make_unique<Main>(m_preloaderRoot, std::move(game));
}

void StartupShell::startLobby() {
    Bingo* game = Main::game();
    if (!game) return;
    // The screens that play the framework's roles in this game: the lobby
    // (main menu and level selection) and the invisible in-game screen.
    m_lobby.install();
    wireTeamBoard();
    // The lobby's first-time daily spinner waits for the basic tutorial.
    lobby::MainMenu::setup().neighbours.basicTutorialDone = [this] {
        return !m_tutorialState || m_tutorialState->hasDoneBasicTutorial();
    };
    lobby::MainMenu::setup().neighbours.tutorialShowing = [this] {
        return m_tutorialState && m_tutorialState->flags.isShowingTutorial;
    };
    lobby::MainMenu::setup().neighbours.showCometCrossPromo = [this] {
        if (m_campaigns) m_campaigns->showCometCrossPromo();
    };
    wireAdNeighbours();
    initUIManagerStates(*fw::UIManager::i(), m_lobby.topBar);
    // The settings box's support and privacy links, as the bootstrap gives them.
    lobby::TopBar::supportUrl = m_login->switches().supportUrl;
    lobby::TopBar::privacyUrl = m_login->switches().privacyUrl;
    // The service-backed save of the connected player; the chain begins once
    // it has loaded and its record has been checked.
    game->printNextPercentage();
    svc::SaveContext context;
    context.mobile = Platform::isMobile();
    // The web keeps a few values in the browser's store, shown while the
    // first load runs.
    if (!context.mobile) context.localData = &m_platform->localStores().store("localdata");
    svc::SaveParams params;
    // Made with the connection in place, the save refreshes its vault first
    // and then calls its login.
    params.loginCallBack = m_lifetime.guard([this] { onLogin(); });
    m_save = std::make_unique<svc::SavePlayerIO>(m_loop, context, std::move(params), m_login->client());
    loadSave();
}

void StartupShell::onLogin() {
    // Later logins (the save moved to another connection by a guest's
    // switch) open no session of their own: the switch opens its own.
    if (m_loggedIn) return;
    m_loggedIn = true;
    if (m_economy) m_economy->openSession();
}

void StartupShell::loadSave() {
    m_save->load(m_lifetime.guard([this](const svc::SaveResult& result) {
        if (result.error == svc::SaveResult::Error_Success) return onSaveLoaded();
        // Without a client there is nothing to ask: start-up waits as it is.
        if (result.error == svc::SaveResult::Error_NotConnected) {
            fw::Dev::log("the save did not load (" + result.error + "): start-up waits for the connection");
            return;
        }
        // Nothing of the record is taken or written until it has loaded, so
        // the player's stored data stays as the service holds it.
        fw::Dev::log("the save did not load (" + result.error + "): trying again in " +
                     std::to_string(kSaveLoadRetryMs / 1000) + " s");
        m_loop.setTimeout(kSaveLoadRetryMs, m_lifetime.guard([this] { loadSave(); }));
    }));
}

void StartupShell::onSaveLoaded() {
    if (m_lobbyChain) return;
    if (Bingo* game = Main::game()) game->printNextPercentage();
    const auto& switches = m_login->switches();
    std::optional<svc::MaxValues> limits;
    if (switches.maxValuesBlock.valid()) limits = switches.maxValues;
    // The day lists of gifts and the week's nudges of other days go too.
    const social::SocialClock clock = social::serviceClock([this] { return m_login->lastTimeStamp(); });
    StartupValidation(m_save->commonProperties(), [this] { m_save->save(); })
        .validateData(
            limits, [this, clock] { social::Gifts(*m_save, clock).deleteOldData(); },
            [this, clock] { social::Nudge(*m_save, clock).deleteOldData(); });
    createEconomy();
    createTournament();
    createSummary();
    // The player's switches are known: the sound manager, made muted before
    // the save was there, takes them, and the lobby's music may start.
    if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) {
        fw::SfxMgr::i()->toggleSound(m_save->soundEnabled());
        fw::SfxMgr::i()->toggleMusic(m_save->musicEnabled());
    }
    if (m_music) m_music->settingsLoaded = true;
    m_activation = std::make_unique<Activation>(m_loop, activationSteps());
    m_activation->createTimerUpdateMessages();
    m_upsell = std::make_unique<UpsellCheck>(m_loop, upsellSteps());
    createEntryChain();
    m_lobbyChain = std::make_unique<LobbyChain>(*m_tweener, lobbyChainSteps());
    // The loading screen shows the loaded save for a frame before the chain.
    m_tweener->delayedCallFrames(
        1, [this] { m_lobbyChain->tryToCompleteLobbyLoading(m_save->loadedData()); }, m_lifetime);
}

LobbyChainSteps StartupShell::lobbyChainSteps() {
    LobbyChainSteps s;
    s.mobile = Platform::isMobile();
    s.printNextPercentage = [] {
        if (Bingo* game = Main::game()) game->printNextPercentage();
    };
    // No splash is shown: the chain's beginning opens its gate.
    s.openSplashGate = [] {
        if (Bingo* game = Main::game()) game->openSplashGate();
    };
    s.recoverBackUps = [this] {
        if (m_economy) m_economy->recoverBackUps();
    };
    s.counterRepair = [this] { repairCounters(); };
    s.sessionExists = [] { return svc::Session::instance() != nullptr; };
    s.startManagers = [this] { startManagers(); };
    s.showBuildLabel = [this] { showBuildLabel(); };
    s.startDeviceMerge = [this] { startDeviceMerge(); };
    s.startWebMerge = [this] { startWebMerge(); };
    s.initWordFilter = [] {
        if (!Platform::isMobile()) round::BadWords::init();
    };
    s.pageVersionMismatch = [this] {
        const auto& params = m_login->parameters();
        const auto v = params.find("v");
        return StartupValidation::pageVersionMismatch(
            {.web = !Platform::isMobile(),
             .standaloneSite = m_login->isStandaloneWeb(),
             .devBuild = fw::BuildFlags::current().isDev,
             .qaBuild = fw::BuildFlags::current().isQA,
             .clientVersion = m_login->version(),
             .pageVersion = v == params.end() ? std::nullopt : std::optional<std::string>(v->second)});
    };
    s.checkMinimumVersion = [this] {
        if (StartupValidation::isOutdated(Platform::getVersionNumber(), m_login->switches().versionMin))
            if (Bingo* game = Main::game()) game->openErrorPopup(m_login->switches().versionMessage);
    };
    // Read from the record as the service keeps it: the client cannot set it.
    s.banned = [this] { return StartupValidation::isBanned(m_save->commonProperties()); };
    // A notice without buttons on the overlay layer, over the loading
    // screen: the start goes no further in this run.
    s.showStopNotice = [](const std::string& textId) {
        const std::string text = fw::Locale::i()->getString(textId).value_or(textId);
        if (auto notice = lobby::ServerRestart::make(text))
            fw::UIManager::i()->addPopUpScreen(notice);
        else
            Preloader::updateProgressText(-1, text);
    };
    s.switchToLobby = [] {
        Bingo* game = Main::game();
        if (!game) return;
        game->currentPage = "main_menu";
        fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    };
    s.friendsAndTesters = [this] {
        // "tester" is one of the record's attributes only the service writes;
        // it is read for a social-network player whose save has loaded.
        if (m_login->fbConneted() && m_save->loadedData() && m_save->commonProperties().value("tester", false) == true)
            addCheats();
        addConsoleCheats();
    };
    s.addActivateHandlers = [this] {
        // Only devices send these; the campaigns refetch after a long absence.
        Platform::addActivateHandlers(
            m_lifetime,
            [this] {
                m_activation->activateHandler();
                if (m_campaigns) m_campaigns->glue().handleActivate();
            },
            [this] {
                m_activation->deactivateHandler();
                if (m_campaigns) m_campaigns->glue().handleDeactivate();
            });
    };
    s.listenDeactivate = [this] {
        m_stage->addEventListener(rt::Event::DEACTIVATE, m_lifetime,
                                  [this](rt::Event&) { m_activation->onStageDeactive(); });
    };
    s.registerConsole = [this] { addConsoleCheats(); };
    s.checkInfoUpsell = [this] { m_upsell->checkInfoUpsell(); };
    s.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    addLateChainSteps(s);
    addWebGuestSteps(s);
    return s;
}

bool StartupShell::flushSave() {
    if (!m_save || !m_save->loadedData()) return false;
    m_save->forceSave();
    return m_save->unsaved();
}

bool StartupShell::saveBeforeQuit(int maxFrames) {
    if (!flushSave()) return true;
    return m_loop.runUntil([this] { return !m_save->unsaved(); }, maxFrames);
}


void StartupShell::createSummary() {
    if (m_summary || !m_economy || !m_save) return;
    ShellSummaryContext c;
    c.loop = &m_loop;
    c.economy = m_economy.get();
    c.save = m_save.get();
    c.mobile = Platform::isMobile();
    c.rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr;
    c.refreshTopBar = [this] {
        for (const char* kind : {"Money", "Tickets", "XP", "PowerUps"}) refreshTopBar(kind);
    };
    c.refreshCounter = [this](const std::string& kind) { refreshTopBar(kind); };
    c.world = [this] { return m_roomLink ? m_roomLink->world() : nullptr; };
    c.leaveToLobby = [this] { leaveRoomToLobby(); };
    c.tournamentScreen = [this] {
        m_loop.setTimeout(0, m_lifetime.guard([this] {
            if (m_roomLink) m_roomLink->destroyGame();
            if (m_tournament) m_tournament->open();
        }));
    };
    // Any other tournament round: the player stays for the next one, on a
    // new in-game screen.
    c.newInGameScreen = [] {
        fw::UIManager* screens = fw::UIManager::i();
        screens->switchScreen(screens->defaultIngame);
    };
    c.rejoinRoom = [this] {
        if (m_roomLink) m_roomLink->rejoinRoom();
    };
    // The day score filed is the stored rounds' sum with the save's bias,
    // the one the boards take off.
    c.sendTournamentScore = [this](std::int64_t) {
        if (m_tournament) m_tournament->submitDayScore();
    };
    c.log = [](const std::string& line) { fw::Dev::log(line); };
    c.profileAt = [this](int roomId, std::function<void()> closed) {
        if (m_profile) m_profile->open({}, roomId, std::move(closed));
        else if (closed) closed();
    };
    createSurprise();
    c.quests = m_surprise.get();
    c.surpriseRoomId = ShellSurprise::surpriseRoomId();
    c.placements.amazon = Platform::isAmazon();
    c.placements.request = [](const std::string& placement) { Platform::playHavenSendContentRequest(placement); };
    // Every so many summary presses the ads layer shows its post-round
    // placement, unless the player spent recently.
    c.placements.adsCountDisplay = &fw::UIManager::adsCountDisplay;
    c.placements.spenderExcluded = [this] { return m_ads && m_ads->spenderExcluded(); };
    c.placements.postRound = [this] {
        if (m_ads) m_ads->postRound();
    };
    if (m_roomLink) {
        c.placements.bingosWon = &m_roomLink->entry().bingosWon;
        c.placements.bingosLost = &m_roomLink->entry().bingosLost;
    }
    c.login = m_login.get();
    c.social = [this] { return m_social.get(); };
    c.tutorial = [this] { return summaryTutorial(); };
    c.interstitialDue = [this] { return m_ads && m_ads->bingoInterstitialDue(); };
    c.bingoEndInterstitial = [this] {
        if (m_ads) m_ads->bingoEnds();
    };
    c.playRealRoom = [this](int roomId) {
        if (m_roomTutorials) m_roomTutorials->summaryEnded(roomId);
    };
    wireCollectionPurchases(c);
    mysterySummary(c);
    m_summary = std::make_unique<ShellSummary>(std::move(c));
    createProfile();
    if (m_roomLink) {
        m_roomLink->setSummary([this, open = m_summary->hook()](round::BingoWorld& world, const std::vector<std::string>& items) {
            const int roomId = world.room().roomId;
            if (m_profile) m_profile->roundEnded(world);
            const bool tutorialRoom = world.room().type == round::Room::TYPE_TUTORIAL;
            if (open) open(world, items);
            // The tutorial room's summary carries the summary step.
            if (tutorialRoom && m_tutorial) m_tutorial->openGameResume(m_summary->current());
            // The quest's notice comes above the summary.
            if (m_surprise) m_surprise->roundEnded(roomId);
        });
        m_roomLink->setClaimAchievements(m_surprise ? m_surprise->withQuests(m_summary->claimAchievements())
                                                    : m_summary->claimAchievements());
        m_roomLink->setAchievementStore(m_summary->achievementStore());
    }
}

void StartupShell::wireCollectionPurchases(ShellSummaryContext& c) {
    // The vault keeps a consumed record of every item bought; it prices its
    // items in coins only, so an item paid with medals (the save's own
    // counter, debited already) has no vault record to make.
    c.buyVaultItem = [this](bool medals, std::function<void(bool)> done) {
        if (medals) return done(true);
        if (!m_store) {
            fw::Dev::log("collections: no vault to record the purchase in");
            return done(false);
        }
        m_store->purchases().buyCoinItems(
            store::item::ALL_ACHIEVEMENTES, true, [done](const std::string&) { done(true); }, [done] { done(false); });
    };
    // The debit of an item's price, in the device platform's form or the web's.
    c.reportDebit = [this](const std::string& report, const std::string& key, std::int64_t price) {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        const int roomId = world ? world->room().roomId : 0;
        const int level = m_economy ? static_cast<int>(m_economy->level()) : 1;
        const std::string data = nlohmann::json{{"xp", level}}.dump();
        if (Platform::isMobile())
            track(report, {{"subtype1", "economy"}, {"subtype2", "collection"}, {"subtype3", key}, {"value", price},
                           {"level", roomId}, {"data", data}});
        else
            track(report, {{"n", report}, {"s", m_login->playerKey()}, {"v", price}, {"l", roomId}, {"st1", "economy"},
                           {"st2", "collection"}, {"st3", key}, {"data", data}});
    };
    c.roomDownloading = [this](std::int32_t roomId) { return m_roomDLC && m_roomDLC->isDownloading(roomId); };
}


bool StartupShell::inLobby() const {
    if (!m_main || Preloader::s_instance || !m_context || !m_context->hasUi()) return false;
    auto* manager = fw::UIManager::i();
    // A switch away from the lobby (to the tournament's board) leaves it at
    // once: its passes must not dress the bar for the lobby meanwhile.
    const auto& next = manager->newScreen();
    if (next && next != manager->screen() && std::string(next->className()) != "MainMenu") return false;
    return manager->screen() &&
           std::string(manager->screen()->className()) == "MainMenu";
}

} // namespace bingo
