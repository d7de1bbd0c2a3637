#pragma once
// The walk from the loaded save to the lobby, run once per program run:
// the first steps one frame apart (the loading screen advances between
// them), the start-up checks that can stop it for good (a page serving
// another client version, a banned player), the content and platform steps,
// then, once the session room exists, the managers and the switch to the
// lobby. Each step's work belongs to its owner: the chain only orders it, and
// an unset step is skipped.
#include "runtime/core/Wiring.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/tween/Tweener.h"

namespace bingo {

struct LobbyChainSteps {
    bool mobile = false;
    std::function<void()> printNextPercentage;
    std::function<void()> openSplashGate;
    // The journal of unconfirmed changes: cleaned, test entries, replayed.
    std::function<void()> recoverBackUps;
    // Friends, and the console for a tester the server confirmed.
    std::function<void()> friendsAndTesters;
    std::function<void()> counterRepair;
    std::function<bool()> isFirstTime;
    std::function<void()> stampFirstRun; // "startTime" and a save
    std::function<void()> initAds;
    // Checks, in this order.
    std::function<bool()> pageVersionMismatch;
    std::function<void()> checkMinimumVersion; // shows its own notice; never stops
    std::function<void()> showBuildLabel;
    std::function<bool()> banned;
    // The notice without buttons over the loading screen (text id).
    std::function<void(const std::string& textId)> showStopNotice;
    std::function<void()> addActivateHandlers; // devices
    // Step 4: the room-content check and the room-update stamp; then, once
    // the managers have started on devices (or the web's stand-alone rooms
    // are on their way), the platform count, the vault's pending purchases,
    // early sharing and the lobby's first-time spinner.
    std::function<void()> startContent;
    std::function<void()> afterContent;
    // Web: the stand-alone room libraries, then `done`.
    std::function<void(std::function<void()> done)> loadStandAloneRooms;
    std::function<bool()> sessionExists;
    std::function<void()> startManagers;
    // After the managers: the device guest's merge, then the stand-alone web
    // page's guest-to-registered merge, then the chat's word filter (web).
    std::function<void()> startDeviceMerge;
    std::function<void()> startWebMerge;
    // The once-a-day report, the notification badge, sharing, the XML cache
    // and the on-load interstitial.
    std::function<void()> startLateServices;
    std::function<void()> initWordFilter;
    // The inbox, 2 s after the managers and then every 2 s until the save
    // data has loaded.
    std::function<void()> initMessages;
    std::function<bool()> saveLoaded;
    std::function<void()> trackPageView; // "page_displayed", "main_menu"
    std::function<void()> switchToLobby; // the lobby screen, page "main_menu"
    std::function<void()> listenDeactivate;
    std::function<void()> registerConsole;
    // The chain stops after the switch while a guest upgrade is pending.
    std::function<bool()> holdAfterSwitch;
    std::function<void()> checkInfoUpsell;
    std::function<void()> reconcileTransactions;
    std::function<void()> armRefund;
    std::function<void()> hideLoading;
    // Promotions, then the store's items: once the session room's connection
    // is set up and the level table is built.
    std::function<void()> startPromotions;
    // The stand-alone site's web guest: every visit starts from a fresh
    // record. The guest is removed (done is called when it is), the record
    // reset, and the lobby shown; then a guest without coins outside the
    // portal gets the first-time coins, any other loses its coins and
    // tickets and goes on to the upsell check.
    std::function<bool()> webGuestVisit;
    std::function<void(std::function<void()> done)> removeWebGuest;
    std::function<void()> resetWebGuest; // first run, no tutorial, no XP or power-ups
    std::function<bool()> portal;
    std::function<std::int64_t()> coins;
    std::function<void()> clearFirstTime;
    std::function<void()> creditFirstTimeCoins; // reason "first_time"
    std::function<void()> emptyWallet;          // coins and tickets to 0

    // The hooks still unset, as "lobby chain: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

class LobbyChain {
public:
    enum class Stage { Idle, Begun, Friends, Checks, Content, WaitingSession, Managers, InLobby, Stopped };
    static constexpr double kMessagesDelayS = 2;
    static constexpr double kPromotionsRetryS = 1;

    LobbyChain(rt::Tweener& tweener, LobbyChainSteps steps);
    LobbyChain(const LobbyChain&) = delete;
    LobbyChain& operator=(const LobbyChain&) = delete;

    // The teardown's first phase: no step waiting on a frame, a delay or a
    // neighbour's answer runs any more.
    void release() { m_life.reset(); }
    // Begins the chain (once, and only after the profile has loaded).
    void tryToCompleteLobbyLoading(bool profileLoaded = true);
    // The session room's connection is set up: promotions start once the
    // level table is built (polled every second until it is); later calls
    // do nothing.
    void initPromotions();
    bool promotionsStarted() const { return !m_promotionsInit; }
    bool levelTableBuilt() const { return m_xpInit; }
    Stage stage() const { return m_stage; }
    bool started() const { return m_started; }
    // Why a stopped chain stopped (the notice's text id).
    const std::string& stopReason() const { return m_stopReason; }

private:
    void completeLobbyLoading();
    void completeLobbyLoadingFrame2();
    void completeLobbyLoading2();
    void finishStartUp();
    void initMessages();
    void continueStart();
    // The late services, the word filter, the page view, the lobby and its
    // listeners: the same for every start.
    void enterLobby();
    void nextFrame(void (LobbyChain::*step)());
    void stop(const std::string& textId);
    static void run(const std::function<void()>& fn) {
        if (fn) fn();
    }

    rt::Tweener& m_tweener;
    LobbyChainSteps m_steps;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_steps.missingSlots(); });
    Stage m_stage = Stage::Idle;
    bool m_started = false;
    bool m_managersStarted = false;
    bool m_xpInit = false;
    bool m_promotionsInit = true;
    bool m_promotionsPolling = false;
    std::string m_stopReason;
    rt::Lifetime m_life;
};

} // namespace bingo
