// The start-up's guest merges: a device guest's record merged into the
// social-network player's, a site account's first visit taking over the web
// guest's progress with its welcome, and a web guest's fresh visit in the
// lobby chain; over the other features' neighbours (GuestMergeFeatures.h)
// and the start-up's own login, record and guests' records.
#include "app/startup/StartupModule.h"

#include <utility>

#include "app/WiredNeighbours.h"
#include "app/lobby/LobbyChain.h"
#include "app/startup/GameData.h"
#include "app/startup/GuestMergeFeatures.h"
#include "economy/PowerUps.h"
#include "economy/collections/Collections.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"
#include "service/GuestPopups.h"
#include "service/GuestWeb.h"
#include "service/Updates.h"

namespace bingo {

namespace {

// The game data's first-time grant of one kind ("tickets"@"firstTime",
// "money"@"firstTime").
std::int64_t firstTimeGrant(const char* element) { return gameDataWhole(element, "firstTime"); }

} // namespace

void StartupModule::wireGuestMerges(GuestMergeFeatures features) {
    m_merges = std::make_shared<const WiredNeighbours<GuestMergeFeatures>>(std::move(features));
}

std::shared_ptr<const WiredNeighbours<GuestMergeFeatures>> StartupModule::merges() {
    // A merge asked before its neighbours were handed in names every one of them.
    if (!m_merges) wireGuestMerges({});
    return m_merges;
}

svc::GuestMergeContext StartupModule::guestMergeContext() {
    const auto n = merges();
    svc::GuestMergeContext c;
    c.player = n->economy ? n->economy->mergeTarget() : nullptr;
    c.records = guestRecords.get();
    c.rules.powerUpIds = eco::PowerUps::POWER_UPS();
    c.rules.firstTimeTickets = firstTimeGrant("tickets");
    // The guest's collection items, key by key of the catalogue: the
    // service hands them over with its counts, so they are the account's
    // only as far as this merge writes them in.
    if (eco::CollectionSource* source = n->collections.get())
        for (const auto& item : source->itemCollections().allItems()) c.rules.collectionItemKeys.push_back(item->key);
    c.rules.basicTutorialDone = [n] { return !n->tutorial || n->tutorial->basicTutorialDone(); };
    c.rules.hasReceivedTodayBonus = [n] { return n->bonus && n->bonus->hasReceivedTodayBonus(); };
    c.rules.hasReceivedWeekly = [n](const std::string& kind) { return n->bonus && n->bonus->hasReceivedWeekly(kind); };
    c.rules.redrawTickets = [n] {
        if (n->root) n->root->refreshTopBar("Tickets");
    };
    c.rules.redrawXp = [n] {
        if (n->root) n->root->refreshTopBar("XP");
    };
    // The merged record's sound settings are in the save: the sound plays by
    // them, the room music follows, and the bar's switches show them.
    c.rules.applySound = [n](bool sound, bool music) {
        if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) {
            fw::SfxMgr::i()->toggleSound(sound);
            fw::SfxMgr::i()->toggleMusic(music);
        }
        if (n->lobby) n->lobby->soundSwitched(music);
    };
    c.rules.welcome = [this] { mergeWelcome(); };
    // The merged record may owe the player the lobby's popups (the daily
    // bonus its dates allow now): over the lobby, its sequence runs again.
    c.restartLobby = m_lifetime.guard([n] {
        if (n->root) n->root->continueLobbyPopups();
    });
    return c;
}

void StartupModule::mergeWelcome() {
    const auto n = merges();
    if (!n->tutorial || !n->tutorial->welcomeOwed()) return;
    fw::UIManager* manager =
        fw::AppContext::exists() && fw::AppContext::current().hasUi() ? fw::UIManager::i() : nullptr;
    if (!manager) return;
    // Not over a popup, nor over the thank-you of a first device merge: a
    // second later, for as long as it takes.
    const bool waits = manager->hasPopupScreen() || svc::UpsellFacebook::showing();
    if (waits || !n->tutorial->startWelcome(save && save->loadedData()))
        return static_cast<void>(m_loop.setTimeout(1000, m_lifetime.guard([this] { mergeWelcome(); })));
    // The tutorial starts the daily tickets' and free spin's clocks, as the lobby's own start of it does.
    if (n->bonus) n->bonus->startDailyClock();
}

void StartupModule::startDeviceMerge() {
    const auto n = merges();
    if (!n->economy || !n->economy->mergeTarget() || deviceMerge) return;
    deviceMerge = makeDeviceMerge();
    deviceMerge->init();
}

std::unique_ptr<svc::UpSell> StartupModule::makeDeviceMerge() {
    const auto n = merges();
    svc::UpSellContext c;
    static_cast<svc::GuestMergeContext&>(c) = guestMergeContext();
    c.device = Platform::isMobile();
    c.udid = Platform::udid();
    // The guest this device played as, also after a lost credential replaced the first one.
    c.guestKey = login->deviceGuestId();
    c.checkInfoUpsell = [this, n](bool firstMerge) {
        firstMergeClosed = firstMerge;
        if (firstMerge && n->lobby) n->lobby->checkInfoUpsell();
    };
    return std::make_unique<svc::UpSell>(std::move(c));
}

void StartupModule::startWebMerge() {
    const auto n = merges();
    if (!n->economy || !n->economy->mergeTarget() || webMerge || Platform::isMobile() || !login->isStandaloneWeb())
        return;
    // A site account's first visit in this browser takes over the web
    // guest's progress; only the account this connection authenticated.
    if (!svc::GuestWeb::firstTimeQOR() || !(login->fbConneted() || login->isPortava())) return;
    const auto account = svc::GuestWeb::qoruid();
    if (!account) return;
    webMerge = std::make_unique<svc::GuestWebMerge>(guestMergeContext());
    webMerge->guestToRegistered(*account, login->authenticatedAccountId());
}

void StartupModule::addWebGuestSteps(LobbyChainSteps& s) {
    const auto n = merges();
    // A web guest of the stand-alone site plays every visit from a fresh record.
    s.webGuestVisit = [this, n] {
        return n->economy && n->economy->mergeTarget() && login->isStandaloneWeb() && svc::GuestWeb::firstTime() &&
               login->isGuestWeb();
    };
    s.removeWebGuest = [this](std::function<void()> done) { svc::GuestWebMerge::removeGuest(login->guestWebName(), done); };
    s.resetWebGuest = [n] {
        svc::Updates::setIsFirstTime(true);
        if (n->tutorial) n->tutorial->forgetBasicTutorial();
        if (n->tracking) n->tracking->dailyUserReport();
        if (n->economy) n->economy->resetProgress();
        if (n->root) {
            n->root->refreshTopBar("XP");
            n->root->refreshTopBar("PowerUps");
        }
    };
    s.portal = [this] { return login->isPortava(); };
    s.coins = [n] { return n->economy ? n->economy->coins() : 0; };
    s.clearFirstTime = [] { svc::Updates::setIsFirstTime(false); };
    s.creditFirstTimeCoins = [n] {
        if (n->economy) n->economy->addCoins(firstTimeGrant("money"), "first_time");
    };
    s.emptyWallet = [n] {
        if (!n->economy) return;
        if (const std::int64_t coins = n->economy->coins(); coins != 0) n->economy->addCoins(-coins, "");
        n->economy->setTickets(0);
        if (n->root) n->root->refreshTopBar("Tickets");
    };
}

} // namespace bingo
