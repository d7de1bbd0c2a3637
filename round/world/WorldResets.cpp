// The world's resets between rounds and rooms, its fade-in and its teardown.
#include "round/world/BingoWorld.h"

namespace bingo::round {

bool BingoWorld::roundOverDefers(void (BingoWorld::*again)()) {
    if (!m_roundOver.showing) return false;
    m_loop.setTimeout(RESET_RETRY_MS, m_life.guard([this, again] { (this->*again)(); }));
    return true;
}

void BingoWorld::cardsAreVisible(bool visible) {
    m_options.cardsAreVisible(visible);
    if (m_hostess) m_hostess->optionsShown(visible);
}

void BingoWorld::putPanelBack() {
    if (m_services.mobile) {
        remove(POWER_UP_PANEL);
        remove(WINNERS);
    }
    add(BUY_CARDS);
    if (auto l = layer(BUY_CARDS)) l->setAlpha(1);
    if (m_hostess) m_hostess->optionsShown(true);
    if (m_services.mobile) {
        remove(SETTINGS_BOX);
        add(SETTINGS_BOX);
    }
}

void BingoWorld::removeFourCards() {
    stopCardSwipe();
    remove(FOUR_CARDS);
    if (auto l = layer(FOUR_CARDS)) l->removeChildren();
    m_specialCardsView.reset();
    m_cardsView.reset();
    if (m_fourCards) {
        m_fourCards->destroy();
        m_fourCards.reset();
    }
    giveCardsToAutoMode();
}

void BingoWorld::replayStartBalls() {
    const auto balls = m_room.startBingoBalls;
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) {
        if (it->empty()) continue;
        if (auto n = parseWholeNumber(*it)) updateBingoBall(*n);
    }
}

void BingoWorld::cancelStartSteps() {
    m_roundSteps.reset();
    m_panelRemoval = m_showCards = 0;
    m_panelFade = m_holderFade = 0;
}

void BingoWorld::hideReadyGo() {
    if (m_readyGo) m_readyGo->hide();
    remove(READY_GO);
}

void BingoWorld::reset() {
    if (roundOverDefers(&BingoWorld::reset)) return;
    // A torn-down world is used again from the next room's "join" on, so
    // leaving that room tears it down again.
    m_destroyed = false;
    content()->setVisible(true);
    cancelStartSteps();
    m_room.puppyAnimation = 0;
    m_canChangeRounds = true;
    m_lotterySpecialWin = {};
    resetOptions();
    resetBallDisplays();
    if (m_services.mobile) remove(RESUME);
    hideReadyGo();
    // While the swipe tutorial shows, its demo cards (with their winners
    // board and power-up panel, the purchase panel away) stay: a round that
    // starts meanwhile resets the world, and without them the tutorial's
    // arrow is gone and the tutorial could never end.
    if (!(swipeTutorialShowing() && m_fourCards)) {
        putPanelBack();
        removeFourCards();
    }
    m_gameStarted = false;
    showHideBlackOut();
    m_countRelease = 0;
    if (m_powerUpPanel) m_powerUpPanel->reset();
    replayStartBalls();
    m_numbers = {};
    m_pandaBoards = {};
    m_pandaBoardIn = {};
    m_awaitingNumbers = false;
    if (m_header) m_header->reset();
    if (m_settings) m_settings->lobbyVisible(true);
    if (m_chat) {
        m_chat->reset();
        // A web guest can neither read nor write in the chat.
        if (m_services.webGuest) m_chat->enableChat(false);
    }
    checkDepth();
    if (m_room.type != Room::TYPE_BLACKOUT) tryToDisplaySwipeTutorial();
    notify();
}

void BingoWorld::softReset() {
    content()->setVisible(true);
    cancelStartSteps();
    m_room.puppyAnimation = 0;
    m_canChangeRounds = true;
    resetOptions();
    hideReadyGo();
    showHideBlackOut();
    if (!shown(BUY_CARDS) || m_services.mobile) putPanelBack();
    removeFourCards();
    m_countRelease = 0;
    if (m_powerUpPanel) m_powerUpPanel->reset();
    notify();
}

void BingoWorld::resetWithoutOptions() {
    if (m_roundOver.showing) {
        m_loop.setTimeout(RESET_RETRY_MS, m_life.guard([this] { reset(); }));
        return;
    }
    content()->setVisible(true);
    resetBallDisplays();
    if (m_chat) m_chat->reset();
    hideReadyGo();
    showHideBlackOut();
    const bool patternRoom = m_room.type == Room::TYPE_PATTERN;
    if (!patternRoom && !m_patternAnimating && !shown(BUY_CARDS)) putPanelBack();
    if (!patternRoom) {
        removeFourCards();
    } else if (m_patternAnimating) {
        // The win animation plays over the cards: they go once it has had
        // its time; a reset before then takes them at once.
        m_loop.setTimeout(PATTERN_CARDS_GO_MS, m_roundSteps.guard([this] {
            removeFourCards();
            notify();
        }));
    }
    m_countRelease = 0;
    if (m_powerUpPanel) m_powerUpPanel->reset();
    replayStartBalls();
    checkDepth();
    notify();
}

void BingoWorld::optionsReset() {
    if (roundOverDefers(&BingoWorld::optionsReset)) return;
    m_canChangeRounds = true;
    resetOptions();
    notify();
}

// ---- fade-in ----

void BingoWorld::fadeIn() {
    showHideBlackOut();
    if (m_room.type == Room::TYPE_TUTORIAL) {
        content()->setAlpha(1);
        return;
    }
    const SpecialRoomHooks& sp = m_services.special;
    if (m_room.discoRoomId != -1 && m_room.roomId == m_room.discoRoomId && sp.discoFirstTime && sp.openWelcomeDisco &&
        sp.discoFirstTime() == 0)
        sp.openWelcomeDisco();
    if (m_backGround) m_backGround->checkActive();
    content()->setAlpha(0);
    const double delay = m_services.mobile ? FADE_IN_MOBILE_DELAY_S : 0;
    const double duration = m_services.mobile ? FADE_IN_MOBILE_S : FADE_IN_WEB_S;
    fadeTo(1, delay, duration);
}

// ---- teardown ----

void BingoWorld::destroy() {
    if (m_destroyed) return;
    // The room's popups go with it.
    if (m_services.closeAllPopups) m_services.closeAllPopups();
    dropLottery(); // leaving the room ends the offer without a summary
    m_room.puppyAnimation = 0;
    m_options.setWaitCards(0);
    stopFade();
    content()->setAlpha(0);
    m_roundOver.hide();
    remove(ROUND_OVER);
    reset();
    m_compensation.reset();
    m_doublePayout = false;
    m_room.queue().reset();
    m_winners.clearRecords();
    m_currentBingos = 0;
    m_activeBingoLeft = m_helpBingoLeft = true;
    m_numbers = {};
    m_resume.reset();
    m_resumeView.reset();
    if (auto board = layer(RESUME)) board->removeChildren();
    remove(RESUME);
    // The list keeps the welcome of the room left, so a return finds one line.
    if (m_chat) m_chat->clearRoom();
    m_destroyed = true;
    m_room.disconnect(false);
}

} // namespace bingo::round
