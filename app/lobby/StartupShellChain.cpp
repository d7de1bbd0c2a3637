// The lobby chain's later steps as the shell wires them: the first-run
// stamp, the ads, the content step and the start count, the web's
// stand-alone room libraries, the late services, the inbox, the page view,
// the hold for a pending guest upgrade, the transaction registry and the
// refund at the next record load. A step whose owner is missing goes to
// LobbyChainNeighbours, which reports the wiring fault.
#include "app/StartupShell.h"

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
    LobbyChainNeighbours& n = *m_chainNeighbours; // held for the shell's life
    s.isFirstTime = [] { return svc::Updates::isFirstTime(); };
    s.stampFirstRun = [this] {
        if (Bingo* game = Main::game()) game->isForcedFirstTimeChartboost = true;
        m_save->setAttribute("startTime", static_cast<std::int64_t>(fw::TimeStamp::utcTime()));
        m_save->save();
    };
    s.initAds = [this] { m_ads->initAds(); };
    s.startContent = [this] {
        m_roomContent->checkDownload();
        // The start-up connection's server time is the last room-list check.
        if (content::Rooms* rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr)
            rooms->setCheckUpdate(m_login->lastTimeStamp());
    };
    s.afterContent = [this, &n] {
        savePlatformDetails();
        if (m_store) m_store->recoverItemsFromVault();
        else n.recoverItemsFromVault();
        if (m_login->switches().newSharingCheck) startSharing(n);
        // The lobby queues the daily spinner if this is the player's first.
        lobby::MainMenu::showDailySpinFirstTime();
    };
    if (!Platform::isMobile())
        s.loadStandAloneRooms = [this](std::function<void()> done) { loadStandAloneRooms(std::move(done)); };
    s.startLateServices = [this, &n] {
        dailyUserReport();
        Platform::clearNotification();
        if (!m_login->switches().newSharingCheck) startSharing(n);
        m_roomContent->startXmlCache();
        m_ads->createOnLoadInterstitial();
        // Web: the operator's game-load interstitial, the player object loaded.
        if (m_save && m_save->loadedData()) m_ads->gameLoad();
    };
    s.saveLoaded = [this] { return m_save && m_save->loadedData(); };
    s.initMessages = [this, &n] {
        if (m_social) m_social->initMessages();
        else n.initMessages();
    };
    // The first promotion pack; the store's items were started with the store.
    s.startPromotions = [this, &n] {
        if (m_offers) m_offers->startPromotions();
        else n.startPromotions();
    };
    s.trackPageView = [this] {
        track("page_displayed", {{"s", m_login->userId()}, {"page", "main_menu"}});
    };
    // A device guest upgrading to a social account, or a first visit of the
    // stand-alone site by a player who is not its guest, stop after the switch.
    s.holdAfterSwitch = [this] {
        if (Platform::isMobile()) return svc::Guest::upSell();
        return m_login->isStandaloneWeb() && svc::GuestWeb::firstTime() && !m_login->isGuestWeb();
    };
    s.reconcileTransactions = [this] {
        svc::TransWatchContext c;
        c.stores = &m_platform->localStores();
        c.userId = m_login->playerKey();
        c.save = m_save.get();
        c.playerStatus = [this] {
            if (!m_economy) return std::string();
            return std::to_string(m_economy->tickets()) + "T " + std::to_string(m_economy->coins()) + "C " +
                   std::to_string(m_economy->xp()) + "X";
        };
        c.now = [] { return svc::TransWatch::localDate(); };
        svc::TransWatch::init(std::move(c));
    };
    // Runs once, at the next load of the player record.
    s.armRefund = [this] {
        m_save->setLoadedFunction(m_lifetime.guard([this] { verifyRefundNow(); }));
    };
}

void StartupShell::loadStandAloneRooms(std::function<void()> done) {
    std::vector<rt::LoadRequest> items;
    if (const content::Rooms* rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr)
        for (const auto& room : rooms->allRooms()) {
            if (room.attribute("isStandAlone") != "true") continue;
            const std::string name = "room_" + room.attribute("id");
            if (fw::Assets::loads().contains(name)) continue;
            rt::LoadRequest item = m_filesManager->getLibraryLoader("content/rooms", name, {}, 250000);
            item.name = name;
            items.push_back(std::move(item));
        }
    if (items.empty()) return done();
    // A library that fails is retried by the content loader until it loads.
    m_filesManager->makeLoader({.name = "standAloneRooms", .maxConnections = 6, .skipFailed = false},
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
