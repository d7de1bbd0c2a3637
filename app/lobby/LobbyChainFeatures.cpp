// The lobby chain's steps over their typed neighbours: the loading screen,
// the journal and the counters, the start-up checks, the activation, the
// friends and the console; then the first-run stamp, the ads, the content
// step and the start count, the web's stand-alone room libraries, the
// managers, the guests' merges, the late services, the inbox, the page
// view, the switch to the lobby, the hold for a pending guest upgrade, the
// transaction registry and the refund at the next record load.
#include "app/lobby/LobbyChainFeatures.h"

#include "app/WiredNeighbours.h"
#include "app/lobby/LobbyChain.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "content/Rooms.h"
#include "lobby/MainMenu.h"
#include "round/chat/BadWords.h"
#include "service/Updates.h"

namespace bingo {

std::vector<std::string> LobbyChainFeatures::missingSlots() const {
    std::vector<std::string> missing;
    const auto need = [&](const char* name, bool set) {
        if (!set) missing.push_back(std::string("lobby chain neighbours: ") + name);
    };
    need("startup", startup != nullptr);
    need("campaigns", campaigns != nullptr);
    need("content", content != nullptr);
    need("store", store != nullptr);
    need("social", social != nullptr);
    need("economy", economy != nullptr);
    need("tracking", tracking != nullptr);
    need("root", root != nullptr);
    return missing;
}

namespace {

// The steps before the content: the loading screen, the journal and the
// counters, the checks, the activation, the friends and the console.
void fillFirstSteps(LobbyChainSteps& s, const std::shared_ptr<const WiredNeighbours<LobbyChainFeatures>>& n) {
    const bool mobile = s.mobile;
    s.printNextPercentage = [n] {
        if (n->root) n->root->printNextPercentage();
    };
    // No splash is shown: the chain's beginning opens its gate.
    s.openSplashGate = [n] {
        if (n->root) n->root->openSplashGate();
    };
    s.hideLoading = [n] {
        if (n->root) n->root->hideLoading();
    };
    s.recoverBackUps = [n] {
        if (n->economy) n->economy->recoverBackUps();
    };
    s.counterRepair = [n] {
        if (n->economy) n->economy->repairCounters();
    };
    s.sessionExists = [n] { return n->economy && n->economy->sessionExists(); };
    s.pageVersionMismatch = [n] { return n->startup && n->startup->pageVersionMismatch(); };
    s.checkMinimumVersion = [n] {
        if (!n->startup) return;
        if (const auto notice = n->startup->outdatedNotice(); notice && n->root) n->root->openErrorPopup(*notice);
    };
    // Read from the record as the service keeps it: the client cannot set it.
    s.banned = [n] { return n->startup && n->startup->banned(); };
    // The start goes no further in this run.
    s.showStopNotice = [n](const std::string& textId) {
        if (n->root) n->root->showStopNotice(textId);
    };
    s.showBuildLabel = [n] {
        if (n->root) n->root->showBuildLabel();
    };
    s.friendsAndTesters = [n] {
        if (!n->root) return;
        if (n->startup && n->startup->confirmedTester()) n->root->addCheats();
        n->root->addConsoleCheats();
    };
    s.registerConsole = [n] {
        if (n->root) n->root->addConsoleCheats();
    };
    // Only devices send these; the campaigns refetch after a long absence.
    s.addActivateHandlers = [n] {
        if (!n->root) return;
        n->root->listenActivation(
            [n] {
                if (n->startup) n->startup->appActivated();
                if (n->campaigns) n->campaigns->appActivated();
            },
            [n] {
                if (n->startup) n->startup->appDeactivated();
                if (n->campaigns) n->campaigns->appDeactivated();
            });
    };
    s.listenDeactivate = [n] {
        if (n->root)
            n->root->listenStageDeactivate([n] {
                if (n->startup) n->startup->stageDeactivated();
            });
    };
    s.initWordFilter = [mobile] {
        if (!mobile) round::BadWords::init();
    };
}

} // namespace

void fillLobbyChainFeatures(LobbyChainSteps& s, LobbyChainFeatures neighbours,
                            std::function<content::Rooms*()> rooms,
                            std::shared_ptr<LobbyChainNeighbours> fallback) {
    const auto n = std::make_shared<const WiredNeighbours<LobbyChainFeatures>>(std::move(neighbours));
    const auto f = fallback ? std::move(fallback) : std::make_shared<LobbyChainNeighbours>();
    const bool mobile = s.mobile;
    fillFirstSteps(s, n);
    // Sharing starts after the content or with the late services, by the
    // login's switch; the social features' own, else the fallback's.
    const auto startSharing = [n, f] {
        if (!n->social || !n->social->startSharing()) f->startSharing();
    };
    const auto newSharingCheck = [n] { return n->startup && n->startup->newSharingCheck(); };
    s.isFirstTime = [] { return svc::Updates::isFirstTime(); };
    s.stampFirstRun = [n] {
        if (n->root) n->root->forceFirstTimeInterstitial();
        if (n->startup) n->startup->stampFirstRun();
    };
    s.initAds = [n, f, mobile] {
        if (!n->campaigns || !n->campaigns->initAds()) f->initAds(mobile);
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
        if (!n->campaigns || !n->campaigns->createOnLoadInterstitial()) f->createOnLoadInterstitial();
        // Web: the operator's game-load interstitial, the player object loaded.
        if (n->startup && n->startup->saveLoaded() && n->campaigns) n->campaigns->gameLoad();
    };
    s.saveLoaded = [n] { return n->startup && n->startup->saveLoaded(); };
    s.startManagers = [n] {
        if (n->root) n->root->startManagers();
    };
    // After the managers: the device guest's merge, then the stand-alone web
    // page's guest-to-registered merge.
    s.startDeviceMerge = [n] {
        if (n->root) n->root->startDeviceMerge();
    };
    s.startWebMerge = [n] {
        if (n->root) n->root->startWebMerge();
    };
    s.switchToLobby = [n] {
        if (n->root) n->root->switchToLobby();
    };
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
