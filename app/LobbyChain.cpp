/*
 * Runs the start-up steps from the loaded profile to the lobby, spread over several frames so that
 * each stage books the next one through the tweener. The steps are callbacks supplied by the
 * owner, and m_stage records how far the chain has come. A failed check ends the chain by booking
 * nothing more, and a missing session makes the last stage repeat each frame until it exists.
 */
#include "app/LobbyChain.h"

namespace bingo {

LobbyChain::LobbyChain(rt::Tweener& tweener, LobbyChainSteps steps)
    : m_tweener(tweener), m_steps(std::move(steps)) {}

void LobbyChain::nextFrame(void (LobbyChain::*step)()) {
    // The callback captures this, so m_life goes along with each delayed call.
    m_tweener.delayedCallFrames(1, [this, step] { (this->*step)(); }, m_life);
}

void LobbyChain::tryToCompleteLobbyLoading(bool profileLoaded) {
    // Calls made before the profile has loaded are ignored and may be repeated; the first one
    // after it starts the chain, once.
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
    if (m_steps.isFirstTime && m_steps.isFirstTime()) run(m_steps.stampFirstRun);
    run(m_steps.initAds);
    nextFrame(&LobbyChain::completeLobbyLoadingFrame2);
}

void LobbyChain::stop(const std::string& textId) {
    m_stage = Stage::Stopped;
    m_stopReason = textId;
    if (m_steps.showStopNotice) m_steps.showStopNotice(textId);
}

void LobbyChain::completeLobbyLoadingFrame2() {
    m_stage = Stage::Checks;
    // Returning before nextFrame() is what ends the chain, so no content starts after a stop. The
    // version is checked first, so its notice wins over the ban's.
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
    // On mobile, or without a room loader, finishStartUp() runs at once and so comes before
    // afterContent. Otherwise the loader's completion callback runs it.
    if (m_steps.mobile || !m_steps.loadStandAloneRooms)
        finishStartUp();
    else
        m_steps.loadStandAloneRooms(m_life.guard([this] { finishStartUp(); }));
    run(m_steps.afterContent);
}

void LobbyChain::initMessages() {
    // Asks again every kMessagesDelayS until the save has loaded, while the rest of the chain goes
    // on without waiting.
    if (m_steps.saveLoaded && !m_steps.saveLoaded()) {
        m_tweener.delayedCall(kMessagesDelayS, [this] { initMessages(); }, m_life);
        return;
    }
    run(m_steps.initMessages);
}

void LobbyChain::finishStartUp() {
    // Managers start once, even if the room loader reports completion twice.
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
    if (m_steps.initMessages) m_tweener.delayedCall(kMessagesDelayS, [this] { initMessages(); }, m_life);
    run(m_steps.startDeviceMerge);
    run(m_steps.startWebMerge);
    run(m_steps.startLateServices);
    run(m_steps.initWordFilter);
    run(m_steps.trackPageView);
    run(m_steps.switchToLobby);
    m_stage = Stage::InLobby;
    run(m_steps.listenDeactivate);
    run(m_steps.registerConsole);
    // A hold ends the chain here, already in the lobby: the later steps, hideLoading among them,
    // are not run from this chain.
    if (m_steps.holdAfterSwitch && m_steps.holdAfterSwitch()) return;
    run(m_steps.checkInfoUpsell);
    run(m_steps.reconcileTransactions);
    run(m_steps.armRefund);
    run(m_steps.hideLoading);
}

} // namespace bingo
