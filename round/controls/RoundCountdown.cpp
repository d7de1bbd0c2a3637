/*
 * Counts down the seconds to a round on a one-second interval and turns them into title, number
 * and strip texts, calling the changed hook when a text is set. resetTimer takes over the room's
 * wait time, and resetTimerOps starts the count from it, so a fresh value needs them in that
 * order. When the count runs out, tick schedules a question to the room, and m_sendedWT keeps a
 * second one from being scheduled while it is pending. In a running round updateBingoBall and
 * updateBingoLeft write the same text fields.
 */
#include "round/controls/RoundCountdown.h"

#include <algorithm>

#include "round/engine/Room.h"

namespace bingo::round {

RoundCountdown::RoundCountdown(rt::Loop& loop, CountdownHooks hooks, int chancesToEnterInGame)
    : m_loop(loop), m_hooks(std::move(hooks)), m_chances(chancesToEnterInGame) {}

// Changes the stored wait time but not m_ticks. If 8 ticks have passed and the room answers 20,
// the next tick shows 20 - 9 = 11.
void RoundCountdown::resetTimer() {
    if (tutorial()) return;
    if (m_hooks.waitTimeLeft) m_waitTime = m_hooks.waitTimeLeft();
}

RoundCountdown::~RoundCountdown() {
    if (m_timer) m_loop.cancelTimer(m_timer);
}

void RoundCountdown::resetTimerOps() {
    m_unit = " seconds";
    m_number = std::to_string(m_waitTime);
    m_stripTime = "Game will start in:";
    m_stripNumber = std::to_string(m_waitTime);
    // An old interval left running would also advance m_ticks, and the count would run twice as
    // fast.
    if (m_timer) m_loop.cancelTimer(m_timer);
    m_ticks = 0;
    m_timer = m_loop.setInterval(1000, m_life.guard([this] { tick(); }));
    changed();
}

void RoundCountdown::setTitleText() {
    if (tutorial()) return;
    const int s = state();
    // In other states the title stays, so a tick does not overwrite the balls or bingos title.
    if (s != Room::STATE_WAITING && s != Room::STATE_WAITING_ALONE) return;
    const bool tutorialRoom = m_hooks.tutorialRoom && m_hooks.tutorialRoom();
    // The tutorial room never says the player waits alone.
    const bool alone = s == Room::STATE_WAITING_ALONE && !tutorialRoom;
    m_title2.clear();
    if (m_hooks.tournament && m_hooks.tournament())
        m_title = alone ? "IDS_TAVI_WAIT_TIME_TOURNAMENT_ALONE" : "IDS_TAVI_WAIT_TIME_TOURNAMENT";
    else if (alone) m_title = "IDS_TAVI_WAIT_TIME_ALONE";
    else m_title = m_hooks.mobile ? "IDS_TAVI_WAIT_TIME_MOBILE" : "IDS_TAVI_WAIT_TIME";
    if (alone && m_hooks.mobile) m_title2 = "IDS_TAVI_WAIT_TIME_ALONE_MOBILE";
    changed();
}

void RoundCountdown::askTimeLeft() {
    // The round started meanwhile: the room answers no time left then.
    if ((m_hooks.onStage && !m_hooks.onStage()) || state() == Room::STATE_PLAYING) {
        m_sendedWT = false;
        return;
    }
    if (m_hooks.sendCheckTimeLeft) m_hooks.sendCheckTimeLeft();
    // The flag stays set for one more second after the request, which gives the answer time to
    // arrive before another can be scheduled.
    m_loop.setTimeout(1000, m_life.guard([this] { m_sendedWT = false; }));
}

void RoundCountdown::tick() {
    // The seconds run on while the panel is away: the line it shows again
    // tells the time that is really left.
    ++m_ticks;
    if (m_hooks.onStage && !m_hooks.onStage()) return;
    if (tutorial()) return;
    const bool background = m_hooks.appActive && !m_hooks.appActive();
    if (background && m_hooks.lastPurchaseAdded && m_hooks.lastPurchaseAdded() > 0) {
        if (m_hooks.giveBackInBackground) m_hooks.giveBackInBackground();
        return;
    }
    // With a wait time of 10 the first tick shows 9 and the tenth 0; the eleventh gives -1 and
    // stops the interval.
    const int left = m_waitTime - m_ticks;
    const bool playing = state() == Room::STATE_PLAYING;
    if (left >= 0) {
        setTitleText();
        m_unit = left == 1 ? " second" : " seconds";
        m_number = m_stripNumber = std::to_string(left);
        remind(left);
        if (left == 0 && !m_sendedWT && !playing) {
            m_sendedWT = true;
            m_loop.setTimeout(ASK_AFTER_MS, m_life.guard([this] { askTimeLeft(); }));
        }
    } else {
        m_loop.cancelTimer(m_timer);
        m_timer = 0;
        updateBingoLeft();
        // Needed when the tick at 0 returned early, for instance with the panel off the stage.
        // Otherwise the flag is already set here.
        if (!m_sendedWT && !playing) {
            m_sendedWT = true;
            m_loop.setTimeout(ASK_AFTER_MS, m_life.guard([this] { askTimeLeft(); }));
        }
    }
    m_stripTime = "Game will start in:";
    m_stripNumber = std::to_string(std::max(left, 0)) + " sec.";
    changed();
}

void RoundCountdown::remind(int left) {
    if (m_initGame) m_initGame->updateSeconds(left);
    // The test is for exactly 5, so a countdown whose tick at 5 returned early opens no reminder.
    if (left != 5) return;
    const bool paid = m_hooks.boughtPrice && m_hooks.boughtPrice() > 0;
    const bool popup = m_hooks.popupOpen && m_hooks.popupOpen();
    const bool away = m_hooks.slotsOrStoreOpen && m_hooks.slotsOrStoreOpen();
    if (!paid || !popup || !away) return;
    NextRoundHooks h;
    h.mobile = m_hooks.mobile;
    h.popupOpen = m_hooks.popupOpen;
    h.closeAllPopups = m_hooks.closeAllPopups;
    // Replaces and destroys an earlier reminder. The hook below gets a reference only; the
    // countdown keeps ownership.
    m_initGame = std::make_unique<NextRound>(std::move(h));
    m_initGame->updateSeconds(left);
    if (m_hooks.openReminder) m_hooks.openReminder(*m_initGame);
}

void RoundCountdown::updateBingoBall() {
    const int b = m_hooks.ballsCalled ? m_hooks.ballsCalled() : 0;
    // With 4 chances, 3 called balls leave "1" and 4 leave "0"; the fifth switches to the bingos.
    // Later balls match neither branch.
    if (b <= m_chances) {
        const int left = m_chances - b;
        m_unit = left == 1 ? "ball left" : "balls left";
        m_number = std::to_string(left);
        m_title = "IDS_TAVI_WAIT_BALLS";
        changed();
    } else if (b == m_chances + 1) {
        updateBingoLeft();
        // A purchase carried over to the next round keeps the player here.
        const bool reduced = m_hooks.roomReduce && m_hooks.roomReduce();
        const int added = m_hooks.lastPurchaseAdded ? m_hooks.lastPurchaseAdded() : 0;
        if (reduced && !tutorial() && added <= 0 && m_hooks.moveInstance) m_hooks.moveInstance();
    }
}

void RoundCountdown::updateBingoLeft() {
    const int b = m_hooks.ballsCalled ? m_hooks.ballsCalled() : 0;
    if (state() != Room::STATE_PLAYING || b <= m_chances) return;
    const int k = m_hooks.bingosLeft ? m_hooks.bingosLeft() : 0;
    m_unit = k == 1 ? "bingo" : "bingos";
    m_number = std::to_string(k);
    m_stripTime = "Bingos Left:";
    m_stripNumber = std::to_string(k);
    m_title = "IDS_TAVI_WAIT_BINGOS";
    changed();
}

} // namespace bingo::round
