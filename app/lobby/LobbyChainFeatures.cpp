// The lobby chain's later steps over their typed neighbours: the first-run
// stamp, the ads, the content step and the start count, the web's
// stand-alone room libraries, the late services, the inbox, the page view,
// the hold for a pending guest upgrade, the transaction registry and the
// refund at the next record load.
#include "app/lobby/LobbyChainFeatures.h"

#include "app/Bingo.h"
#include "app/Main.h"
#include "app/WiredNeighbours.h"
#include "app/lobby/LobbyChain.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "content/Rooms.h"
#include "lobby/MainMenu.h"
#include "service/Updates.h"

namespace bingo {

std::vector<std::string> LobbyChainFeatures::missingSlots() const {
    std::vector<std::string> missing;
    const auto need = [&](const char* name, bool set) {
        if (!set) missing.push_back(std::string("lobby chain neighbours: ") + name);
    };
    need("startup", startup != nullptr);
    need("ads", ads != nullptr);
    need("content", content != nullptr);
    need("store", store != nullptr);
    need("social", social != nullptr);
    need("economy", economy != nullptr);
    need("tracking", tracking != nullptr);
    return missing;
}

void fillLobbyChainFeatures(LobbyChainSteps& s, LobbyChainFeatures neighbours,
                            std::function<content::Rooms*()> rooms,
                            std::shared_ptr<LobbyChainNeighbours> fallback) {
    const auto n = std::make_shared<const WiredNeighbours<LobbyChainFeatures>>(std::move(neighbours));
    const auto f = fallback ? std::move(fallback) : std::make_shared<LobbyChainNeighbours>();
    const bool mobile = s.mobile;
    // Sharing starts after the content or with the late services, by the
    // login's switch; the social features' own, else the fallback's.
    const auto startSharing = [n, f] {
        if (!n->social || !n->social->startSharing()) f->startSharing();
    };
    const auto newSharingCheck = [n] { return n->startup && n->startup->newSharingCheck(); };
    s.isFirstTime = [] { return svc::Updates::isFirstTime(); };
    s.stampFirstRun = [n] {
        if (Bingo* game = Main::game()) game->isForcedFirstTimeChartboost = true;
        if (n->startup) n->startup->stampFirstRun();
    };
    s.initAds = [n, f, mobile] {
        if (!n->ads || !n->ads->initAds()) f->initAds(mobile);
    };
    s.startContent = [n, rooms] {
        if (n->content) n->content->checkDownload();
        // The start-up connection's server time is the last room-list check.
        if (content::Rooms* catalogue = rooms ? rooms() : nullptr; catalogue && n->startup)
            catalogue->setCheckUpdate(n->startup->serverTime());
    };
    s.afterContent = [n, f, startSharing, newSharingCheck] {
        if (n->startup) n->startup->savePlatformDetails();
        if (!n->store || !n->store->recoverItemsFromVault()) f->recoverItemsFromVault();
        if (newSharingCheck()) startSharing();
        // The lobby queues the daily spinner if this is the player's first.
        lobby::MainMenu::showDailySpinFirstTime();
    };
    if (!mobile)
        s.loadStandAloneRooms = [n, rooms](std::function<void()> done) {
            if (n->startup) n->startup->loadStandAloneRooms(rooms ? rooms() : nullptr, std::move(done));
            else done();
        };
    s.startLateServices = [n, f, startSharing, newSharingCheck] {
        if (n->tracking) n->tracking->dailyUserReport();
        else f->dailyUserReport();
        if (n->startup) n->startup->clearNotificationBadge();
        if (!newSharingCheck()) startSharing();
        if (n->content) n->content->startXmlCache();
        if (!n->ads || !n->ads->createOnLoadInterstitial()) f->createOnLoadInterstitial();
        // Web: the operator's game-load interstitial, the player object loaded.
        if (n->startup && n->startup->saveLoaded() && n->ads) n->ads->gameLoad();
    };
    s.saveLoaded = [n] { return n->startup && n->startup->saveLoaded(); };
    s.initMessages = [n, f] {
        if (!n->social || !n->social->initMessages()) f->initMessages();
    };
    s.startPromotions = [n, f] {
        if (!n->store || !n->store->startPromotions()) f->startPromotions();
    };
    s.trackPageView = [n] {
        if (n->tracking) n->tracking->trackPageView();
    };
    s.holdAfterSwitch = [n] { return n->startup && n->startup->holdAfterSwitch(); };
    s.reconcileTransactions = [n] {
        if (!n->startup) return;
        n->startup->reconcileTransactions([n] { return n->economy ? n->economy->playerStatus() : std::string(); });
    };
    // Runs once, at the next load of the player record.
    s.armRefund = [n] {
        if (n->economy) n->economy->refundAtNextLoad();
    };
}

} // namespace bingo
