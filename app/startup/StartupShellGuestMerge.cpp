// The shell's guest merges of start-up: a device guest's record merged into
// the social-network player's, and a web guest's merge with its welcome.
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/context/AppContext.h"
#include "runtime/core/Loop.h"
#include "service/GuestPopups.h"

#include <cmath>

#include "app/startup/GameData.h"
#include "platform/Platform.h"
#include "service/GuestWeb.h"
#include "service/Updates.h"

namespace bingo {

namespace {

// The game data's first-time grant of one kind ("tickets"@"firstTime",
// "money"@"firstTime").
std::int64_t firstTimeGrant(const char* element) { return gameDataWhole(element, "firstTime"); }

std::int64_t firstTimeTickets() { return firstTimeGrant("tickets"); }

} // namespace

svc::GuestMergeContext StartupShell::guestMergeContext() {
    svc::GuestMergeContext c;
    c.player = &m_economyModule->economy->mergeTarget();
    c.records = m_startupModule->guestRecords.get();
    c.rules.powerUpIds = eco::PowerUps::POWER_UPS();
    c.rules.firstTimeTickets = firstTimeTickets();
    // The guest's collection items, key by key of the catalogue: the
    // service hands them over with its counts, so they are the account's
    // only as far as this merge writes them in.
    if (ShellSummary* shown = summary())
        for (const auto& item : shown->collections().collections().allItems())
            c.rules.collectionItemKeys.push_back(item->key);
    c.rules.basicTutorialDone = [this] { return !m_tutorialModule->tutorialState || m_tutorialModule->tutorialState->hasDoneBasicTutorial(); };
    c.rules.hasReceivedTodayBonus = [this] { return m_bonusModule->bonus && m_bonusModule->bonus->daily().hasReceivedTodayBonus(); };
    c.rules.hasReceivedWeekly = [this](const std::string& kind) {
        bonus::WeeklyReward reward{};
        return m_bonusModule->bonus && bonus::WeeklyBonus::rewardNamed(kind, reward) && m_bonusModule->bonus->weekly().hasReceivedPrev(reward);
    };
    c.rules.redrawTickets = [this] { refreshTopBar("Tickets"); };
    c.rules.redrawXp = [this] { refreshTopBar("XP"); };
    // The merged record's sound settings are in the save: the sound plays by
    // them, the room music follows, and the bar's switches show them.
    c.rules.applySound = [this](bool sound, bool music) {
        if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) {
            fw::SfxMgr::i()->toggleSound(sound);
            fw::SfxMgr::i()->toggleMusic(music);
        }
        if (m_lobbyModule->music) m_lobbyModule->music->setMusicEnabled(music);
        if (lobby::TopBar* bar = topBar()) bar->showHideSoundButtons();
    };
    c.rules.welcome = [this] { mergeWelcome(); };
    // The merged record may owe the player the lobby's popups (the daily
    // bonus its dates allow now): over the lobby, its sequence runs again.
    c.restartLobby = m_lifetime.guard([this] { continueLobbyPopups(); });
    return c;
}

void StartupShell::mergeWelcome() {
    if (!m_tutorialModule->tutorial || !m_tutorialModule->tutorialState) return;
    if (m_tutorialModule->tutorialState->hasDoneBasicTutorial() || m_tutorialModule->tutorialState->flags.isShowingTutorial) return;
    fw::UIManager* manager = m_context && m_context->hasUi() ? fw::UIManager::i() : nullptr;
    if (!manager) return;
    // Not over a popup, nor over the thank-you of a first device merge: a
    // second later, for as long as it takes.
    const bool waits = manager->hasPopupScreen() || svc::UpsellFacebook::showing();
    if (waits || !m_tutorialModule->tutorial->startIfDue(m_startupModule->save && m_startupModule->save->loadedData()))
        return static_cast<void>(m_loop.setTimeout(1000, m_lifetime.guard([this] { mergeWelcome(); })));
    // The tutorial starts the daily tickets' clock, as the lobby's own start of it does.
    if (m_bonusModule->bonus) {
        m_bonusModule->bonus->daily().saveLastReceivedBonus();
    }
}

void StartupShell::startDeviceMerge() {
    if (!m_economyModule->economy || m_startupModule->deviceMerge) return;
    m_startupModule->deviceMerge = makeDeviceMerge();
    m_startupModule->deviceMerge->init();
}

std::unique_ptr<svc::UpSell> StartupShell::makeDeviceMerge() {
    svc::UpSellContext c;
    static_cast<svc::GuestMergeContext&>(c) = guestMergeContext();
    c.device = Platform::isMobile();
    c.udid = Platform::udid();
    // The guest this device played as, also after a lost credential replaced the first one.
    c.guestKey = m_startupModule->login->deviceGuestId();
    c.checkInfoUpsell = [this](bool firstMerge) {
        m_startupModule->firstMergeClosed = firstMerge;
        if (firstMerge && m_lobbyModule->upsell) m_lobbyModule->upsell->checkInfoUpsell();
    };
    return std::make_unique<svc::UpSell>(std::move(c));
}

void StartupShell::addWebGuestSteps(LobbyChainSteps& s) {
    // A web guest of the stand-alone site plays every visit from a fresh record.
    s.webGuestVisit = [this] {
        return m_economyModule->economy && m_startupModule->login->isStandaloneWeb() && svc::GuestWeb::firstTime() && m_startupModule->login->isGuestWeb();
    };
    s.removeWebGuest = [this](std::function<void()> done) {
        svc::GuestWebMerge::removeGuest(m_startupModule->login->guestWebName(), done);
    };
    s.resetWebGuest = [this] {
        svc::Updates::setIsFirstTime(true);
        if (m_tutorialModule->tutorialState) m_tutorialModule->tutorialState->setHasDoneBasicTutorial(false);
        m_trackingModule->dailyUserReport();
        m_economyModule->economy->experience().setXPDirect(0);
        m_economyModule->economy->powerUpInventory().removeAll();
        refreshTopBar("XP");
        refreshTopBar("PowerUps");
    };
    s.portal = [this] { return m_startupModule->login->isPortava(); };
    s.coins = [this] { return m_economyModule->economy->coins(); };
    s.clearFirstTime = [] { svc::Updates::setIsFirstTime(false); };
    s.creditFirstTimeCoins = [this] { m_economyModule->economy->coinMirror().addCoins(firstTimeGrant("money"), "first_time"); };
    s.emptyWallet = [this] {
        if (const std::int64_t coins = m_economyModule->economy->coins(); coins != 0) m_economyModule->economy->coinMirror().addCoins(-coins, "");
        m_economyModule->economy->ticketCounter().setTickets(0);
        refreshTopBar("Tickets");
    };
}

void StartupShell::startWebMerge() {
    if (!m_economyModule->economy || m_startupModule->webMerge || Platform::isMobile() || !m_startupModule->login->isStandaloneWeb()) return;
    // A site account's first visit in this browser takes over the web
    // guest's progress; only the account this connection authenticated.
    if (!svc::GuestWeb::firstTimeQOR() || !(m_startupModule->login->fbConneted() || m_startupModule->login->isPortava())) return;
    const auto account = svc::GuestWeb::qoruid();
    if (!account) return;
    m_startupModule->webMerge = std::make_unique<svc::GuestWebMerge>(guestMergeContext());
    m_startupModule->webMerge->guestToRegistered(*account, m_startupModule->login->authenticatedAccountId());
}

} // namespace bingo
