// The lobby chain's later steps as the shell wires them: the first-run
// stamp, the ads, the content step and the start count, the web's
// stand-alone room libraries, the late services, the inbox, the page view,
// the hold for a pending guest upgrade, the transaction registry and the
// refund at the next record load. A step whose owner is missing goes to
// LobbyChainNeighbours, which reports the wiring fault.
#include "app/StartupShell.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/Main.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "service/Guest.h"
#include "service/GuestWeb.h"
#include "service/TransWatch.h"
#include "service/Updates.h"

namespace bingo {

void StartupShell::addLateChainSteps(LobbyChainSteps& s) {
    LobbyChainNeighbours& n = *m_lobbyModule->chainNeighbours; // held for the shell's life
    s.isFirstTime = [] { return svc::Updates::isFirstTime(); };
    s.stampFirstRun = [this] {
        if (Bingo* game = Main::game()) game->isForcedFirstTimeChartboost = true;
        m_startupModule->save->setAttribute("startTime", static_cast<std::int64_t>(fw::TimeStamp::utcTime()));
        m_startupModule->save->save();
    };
    s.initAds = [this] { m_campaignsModule->ads->initAds(); };
    s.startContent = [this] {
        m_roomModule->roomContent->checkDownload();
        // The start-up connection's server time is the last room-list check.
        if (content::Rooms* rooms = m_lobbyModule->lobby.rooms ? m_lobbyModule->lobby.rooms() : nullptr)
            rooms->setCheckUpdate(m_startupModule->login->lastTimeStamp());
    };
    s.afterContent = [this, &n] {
        savePlatformDetails();
        if (m_storeModule->store) m_storeModule->store->recoverItemsFromVault();
        else n.recoverItemsFromVault();
        if (m_startupModule->login->switches().newSharingCheck) startSharing(n);
        // The lobby queues the daily spinner if this is the player's first.
        lobby::MainMenu::showDailySpinFirstTime();
    };
    if (!Platform::isMobile())
        s.loadStandAloneRooms = [this](std::function<void()> done) { loadStandAloneRooms(std::move(done)); };
    s.startLateServices = [this, &n] {
        dailyUserReport();
        Platform::clearNotification();
        if (!m_startupModule->login->switches().newSharingCheck) startSharing(n);
        m_roomModule->roomContent->startXmlCache();
        m_campaignsModule->ads->createOnLoadInterstitial();
        // Web: the operator's game-load interstitial, the player object loaded.
        if (m_startupModule->save && m_startupModule->save->loadedData()) m_campaignsModule->ads->gameLoad();
    };
    s.saveLoaded = [this] { return m_startupModule->save && m_startupModule->save->loadedData(); };
    s.initMessages = [this, &n] {
        if (m_socialModule->social) m_socialModule->social->initMessages();
        else n.initMessages();
    };
    // The first promotion pack; the store's items were started with the store.
    s.startPromotions = [this, &n] {
        if (m_storeModule->offers) m_storeModule->offers->startPromotions();
        else n.startPromotions();
    };
    s.trackPageView = [this] {
        track("page_displayed", {{"s", m_startupModule->login->userId()}, {"page", "main_menu"}});
    };
    // A device guest upgrading to a social account, or a first visit of the
    // stand-alone site by a player who is not its guest, stop after the switch.
    s.holdAfterSwitch = [this] {
        if (Platform::isMobile()) return svc::Guest::upSell();
        return m_startupModule->login->isStandaloneWeb() && svc::GuestWeb::firstTime() && !m_startupModule->login->isGuestWeb();
    };
    s.reconcileTransactions = [this] {
        svc::TransWatchContext c;
        c.stores = &m_platformModule->platform->localStores();
        c.userId = m_startupModule->login->playerKey();
        c.save = m_startupModule->save.get();
        c.playerStatus = [this] {
            if (!m_economyModule->economy) return std::string();
            return std::to_string(m_economyModule->economy->tickets()) + "T " + std::to_string(m_economyModule->economy->coins()) + "C " +
                   std::to_string(m_economyModule->economy->xp()) + "X";
        };
        c.now = [] { return svc::TransWatch::localDate(); };
        svc::TransWatch::init(std::move(c));
    };
    // Runs once, at the next load of the player record.
    s.armRefund = [this] {
        m_economyModule->refundAtNextLoad();
    };
}

void StartupShell::loadStandAloneRooms(std::function<void()> done) {
    std::vector<rt::LoadRequest> items;
    if (const content::Rooms* rooms = m_lobbyModule->lobby.rooms ? m_lobbyModule->lobby.rooms() : nullptr)
        for (const auto& room : rooms->allRooms()) {
            if (room.attribute("isStandAlone") != "true") continue;
            const std::string name = "room_" + room.attribute("id");
            if (fw::Assets::loads().contains(name)) continue;
            rt::LoadRequest item = m_startupModule->filesManager->getLibraryLoader("content/rooms", name, {}, 250000);
            item.name = name;
            items.push_back(std::move(item));
        }
    if (items.empty()) return done();
    // A library that fails is retried by the content loader until it loads.
    m_startupModule->filesManager->makeLoader({.name = "standAloneRooms", .maxConnections = 6, .skipFailed = false},
                               {.onComplete = std::move(done),
                                .onProgress = {},
                                .onError = [](const rt::LoadItem& item) {
                                    fw::Dev::log("standAloneRooms: " + item.name() + " failed, retried: " + item.error());
                                }},
                               std::move(items));
}

bool StartupShell::updateDoors() {
    return fw::AppContext::exists() && fw::AppContext::current().hasUi() && bingo::updateDoors(fw::UIManager::i());
}

bool StartupShell::updateMainRooms(const std::string& to) {
    return fw::AppContext::exists() && fw::AppContext::current().hasUi() &&
           bingo::updateMainRooms(fw::UIManager::i(), to);
}

} // namespace bingo
