/*
 * Walks the start as a string of member steps, each of which runs its hooks and then hands on,
 * through the tweener or a neighbour's callback, to the next. The path forks at the stand-alone
 * rooms and again at the web guest, and both forks end in enterLobby. An early return without a
 * new hand-over is what ends the walk. Promotions enter by their own call and meet the walk only
 * at m_xpInit, which finishStartUp sets.
 */
#include "app/lobby/LobbyChain.h"
#include "runtime/core/Wiring.h"

namespace bingo {

LobbyChain::LobbyChain(rt::Tweener& tweener, LobbyChainSteps steps)
    : m_tweener(tweener), m_steps(std::move(steps)) {}

// Handing over m_life ties the waiting call to the chain: the lambda holds a bare `this`, so
// release() must be able to cancel it.
void LobbyChain::nextFrame(void (LobbyChain::*step)()) {
    m_tweener.delayedCallFrames(1, [this, step] { (this->*step)(); }, m_life);
}

void LobbyChain::tryToCompleteLobbyLoading(bool profileLoaded) {
    // A call made before the profile is loaded leaves m_started false, so a later call can still
    // begin the chain.
    if (m_started || !profileLoaded) return;
    m_started = true;
    m_stage = Stage::Begun;
    run(m_steps.printNextPercentage);
    run(m_steps.openSplashGate);
    run(m_steps.recoverBackUps);
    nextFrame(&LobbyChain::completeLobbyLoading);
}

void LobbyChain::completeLobbyLoading() {
    m_stage = Stage::Friends;
    run(m_steps.friendsAndTesters);
    run(m_steps.counterRepair);
    // With isFirstTime unset the run counts as a later one and nothing is stamped.
    if (m_steps.isFirstTime && m_steps.isFirstTime()) run(m_steps.stampFirstRun);
    run(m_steps.initAds);
    nextFrame(&LobbyChain::completeLobbyLoadingFrame2);
}

// Ends the chain simply by scheduling no further step. m_started stays true, so
// tryToCompleteLobbyLoading cannot begin it again.
void LobbyChain::stop(const std::string& textId) {
    m_stage = Stage::Stopped;
    m_stopReason = textId;
    if (m_steps.showStopNotice) m_steps.showStopNotice(textId);
}

void LobbyChain::completeLobbyLoadingFrame2() {
    m_stage = Stage::Checks;
    if (m_steps.pageVersionMismatch && m_steps.pageVersionMismatch()) return stop("IDS_TAVI_BAD_VERSION");
    if (m_steps.mobile) run(m_steps.checkMinimumVersion);
    run(m_steps.showBuildLabel);
    if (m_steps.banned && m_steps.banned()) return stop("IDS_TAVI_CHEATED");
    if (m_steps.mobile) run(m_steps.addActivateHandlers);
    run(m_steps.printNextPercentage);
    nextFrame(&LobbyChain::completeLobbyLoading2);
}

void LobbyChain::completeLobbyLoading2() {
    m_stage = Stage::Content;
    run(m_steps.startContent);
    // On devices finishStartUp runs inside this call: with the session there, the stage is already
    // InLobby when afterContent runs. On the web the answer may come later, and the guard drops it
    // once the chain is released.
    if (m_steps.mobile || !m_steps.loadStandAloneRooms)
        finishStartUp();
    else
        m_steps.loadStandAloneRooms(m_life.guard([this] { finishStartUp(); }));
    run(m_steps.afterContent);
}

void LobbyChain::initMessages() {
    // An unset saveLoaded counts as loaded. If the save arrives 5 s after the managers, the checks
    // at 2 s and 4 s wait again and the one at 6 s starts the inbox.
    if (m_steps.saveLoaded && !m_steps.saveLoaded()) {
        m_tweener.delayedCall(kMessagesDelayS, [this] { initMessages(); }, m_life);
        return;
    }
    run(m_steps.initMessages);
}

void LobbyChain::finishStartUp() {
    // The rooms' answer and the frame poll both lead here; a second arrival must not start the
    // managers twice.
    if (m_managersStarted) return;
    if (m_steps.sessionExists && !m_steps.sessionExists()) {
        // The login makes the session room; until then, every frame.
        m_stage = Stage::WaitingSession;
        nextFrame(&LobbyChain::finishStartUp);
        return;
    }
    m_managersStarted = true;
    m_stage = Stage::Managers;
    run(m_steps.startManagers);
    // Set only after startManagers returns, so an initPromotions call made from within it still
    // takes the polling path.
    m_xpInit = true;
    if (m_steps.initMessages) m_tweener.delayedCall(kMessagesDelayS, [this] { initMessages(); }, m_life);
    run(m_steps.startDeviceMerge);
    // A web guest leaves the common path here: the web merge and the hold check below are not run
    // for it.
    if (!m_steps.mobile && m_steps.webGuestVisit && m_steps.webGuestVisit()) {
        if (m_steps.removeWebGuest)
            m_steps.removeWebGuest(m_life.guard([this] { continueStart(); }));
        else
            continueStart();
        return;
    }
    run(m_steps.startWebMerge);
    enterLobby();
    if (m_steps.holdAfterSwitch && m_steps.holdAfterSwitch()) return;
    run(m_steps.checkInfoUpsell);
    run(m_steps.reconcileTransactions);
    run(m_steps.armRefund);
    run(m_steps.hideLoading);
}

void LobbyChain::enterLobby() {
    run(m_steps.startLateServices);
    run(m_steps.initWordFilter);
    run(m_steps.trackPageView);
    run(m_steps.switchToLobby);
    // Follows the switch, so whoever asks for the stage during switchToLobby still reads Managers.
    m_stage = Stage::InLobby;
    run(m_steps.listenDeactivate);
    run(m_steps.registerConsole);
}

void LobbyChain::continueStart() {
    run(m_steps.resetWebGuest);
    // A web guest's chat is filtered and its lobby counted like anyone's.
    enterLobby();
    const std::int64_t coins = m_steps.coins ? m_steps.coins() : 0;
    // Unset hooks count as outside the portal and as no coins. Outside the portal, 0 coins gets
    // the credit and 1500 coins are emptied; inside it, even 0 coins takes the emptying path.
    if (!(m_steps.portal && m_steps.portal()) && coins == 0) {
        run(m_steps.clearFirstTime);
        run(m_steps.creditFirstTimeCoins);
        return;
    }
    run(m_steps.emptyWallet);
    run(m_steps.checkInfoUpsell);
}

void LobbyChain::initPromotions() {
    // m_promotionsInit is true while promotions are still to be started, the reverse of what
    // promotionsStarted() returns.
    if (!m_promotionsInit) return;
    if (!m_xpInit) {
        // One poll at a time, however often the session connects meanwhile.
        if (m_promotionsPolling) return;
        m_promotionsPolling = true;
        m_tweener.delayedCall(kPromotionsRetryS, [this] {
            // Cleared before the retry, which would otherwise return at the check above and end
            // the polling.
            m_promotionsPolling = false;
            initPromotions();
        }, m_life);
        return;
    }
    // Cleared before the hook runs, so a call coming back in from startPromotions does nothing.
    m_promotionsInit = false;
    run(m_steps.startPromotions);
}

// Hooks that run only on devices, such as checkMinimumVersion, are listed for the web too and must
// be filled there as well; loadStandAloneRooms alone depends on the platform.
std::vector<std::string> LobbyChainSteps::missingSlots() const {
    return rt::unsetSlots("lobby chain", {RT_SLOT(*this, printNextPercentage),
                            // This game shows no splash: its gate is open from the start.
                            RT_SLOT(*this, recoverBackUps),
                            RT_SLOT(*this, friendsAndTesters),
                            RT_SLOT(*this, counterRepair),
                            RT_SLOT(*this, isFirstTime),
                            RT_SLOT(*this, stampFirstRun),
                            RT_SLOT(*this, initAds),
                            RT_SLOT(*this, pageVersionMismatch),
                            RT_SLOT(*this, checkMinimumVersion),
                            RT_SLOT(*this, showBuildLabel),
                            RT_SLOT(*this, banned),
                            RT_SLOT(*this, showStopNotice),
                            RT_SLOT(*this, addActivateHandlers),
                            RT_SLOT(*this, startContent),
                            RT_SLOT(*this, afterContent),
                            // Web only: devices load no stand-alone rooms.
                            {"loadStandAloneRooms", mobile || loadStandAloneRooms},
                            RT_SLOT(*this, sessionExists),
                            RT_SLOT(*this, startManagers),
                            RT_SLOT(*this, startDeviceMerge),
                            RT_SLOT(*this, startWebMerge),
                            RT_SLOT(*this, startLateServices),
                            RT_SLOT(*this, initWordFilter),
                            RT_SLOT(*this, initMessages),
                            RT_SLOT(*this, saveLoaded),
                            RT_SLOT(*this, trackPageView),
                            RT_SLOT(*this, switchToLobby),
                            RT_SLOT(*this, listenDeactivate),
                            RT_SLOT(*this, registerConsole),
                            RT_SLOT(*this, holdAfterSwitch),
                            RT_SLOT(*this, checkInfoUpsell),
                            RT_SLOT(*this, reconcileTransactions),
                            RT_SLOT(*this, armRefund),
                            RT_SLOT(*this, hideLoading),
                            RT_SLOT(*this, startPromotions),
                            RT_SLOT(*this, webGuestVisit),
                            RT_SLOT(*this, removeWebGuest),
                            RT_SLOT(*this, resetWebGuest),
                            RT_SLOT(*this, portal),
                            RT_SLOT(*this, coins),
                            RT_SLOT(*this, clearFirstTime),
                            RT_SLOT(*this, creditFirstTimeCoins),
                            RT_SLOT(*this, emptyWallet)});
}

} // namespace bingo
