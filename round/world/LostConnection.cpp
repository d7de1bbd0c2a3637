/*
 * Runs the popup's three buttons over a small state of text, shown buttons and an open flag.
 * Waiting either dismisses the popup because the room is back or turns it into a disconnect notice
 * with only the refund button. The refund hands back the purchase and then takes the ordinary
 * close, which may first restart the session; every such way out ends in closePopup.
 */
#include "round/world/LostConnection.h"

#include "round/world/BingoWorld.h"

namespace bingo::round {

LostConnection::LostConnection(rt::Loop& loop, Room& room, BingoWorld* world, LostConnectionHooks hooks,
                               std::string text, std::function<void()> onClose)
    : m_loop(loop), m_room(room), m_world(world), m_hooks(std::move(hooks)), m_onClose(std::move(onClose)) {
    if (!text.empty()) {
        m_text = text;
        m_wait = false;
        if (m_hooks.mobile) m_closeLabel = localeText("IDS_TAVI_RECONECT");
    }
    // Just one of the two close buttons stays: the refund one when the world's panel has a paid
    // price above 0, otherwise the plain one, also when there is no world.
    const bool paid = m_world && m_world->options().paidPrice() > 0;
    if (paid) m_close = false;
    else m_closeRefund = false;
}

void LostConnection::onWait() {
    if (!m_open || !m_enabled) return;
    if (m_room.connected()) {
        m_open = false;
        m_room.startCheckTimer();
        if (m_hooks.removed) m_hooks.removed();
        return;
    }
    m_text = localeText("IDS_TAVI_ROOM_DISCONNECT");
    m_wait = false;
    m_close = false;
    m_closeRefund = true;
}

void LostConnection::onClose() {
    if (!m_open || !m_enabled) return;
    if (m_world && m_world->swipeTutorialShowing()) m_world->removeFourCardsSwipe();
    // The shown text decides whether a new session is needed, so both sides must come from the
    // same localeText lookup.
    const bool disconnected =
        m_text == localeText("IDS_TAVI_DISCONNECT") || m_text == localeText("IDS_TAVI_ROOM_DISCONNECT");
    if (!disconnected || !m_hooks.restartSession) return closePopup();
    // Stops further presses while the session restarts.
    m_enabled = false;
    // A new session that never answers, or fails, still lets the player out.
    auto done = std::make_shared<bool>(false);
    // Joining, failing and the 20 second timeout share one flag; whichever comes first closes the
    // popup.
    auto finish = [this, done] {
        if (*done) return;
        *done = true;
        closePopup();
    };
    m_loop.setTimeout(SESSION_WAIT_MS, m_life.guard(finish));
    m_hooks.restartSession(m_life.guard(finish), m_life.guard([finish](const std::string&) { finish(); }));
}

void LostConnection::onCloseRefund() {
    if (!m_open || !m_enabled) return;
    // The panel gives its purchase back itself, once: the session's restart
    // or the way out that follows this popup finds nothing left to pay.
    if (m_world) m_world->options().giveBack();
    for (const auto& id : m_room.powersUsed)
        if (m_hooks.addPowerUp) m_hooks.addPowerUp(id);
    if (m_hooks.clearRefundStores) m_hooks.clearRefundStores();
    if (m_hooks.refreshTopBar) m_hooks.refreshTopBar();
    onClose();
}

void LostConnection::closePopup() {
    if (!m_open) return;
    // Cleared before the hooks run, so a hook that calls back into the popup cannot pay or close
    // twice.
    m_open = false;
    if (m_world) {
        Compensation& c = m_world->compensation();
        if (c.xp > 0 && m_hooks.addXp) m_hooks.addXp(c.xp);
        if (c.money > 0 && m_hooks.addCoins) m_hooks.addCoins(c.money, "server_error");
        if (c.tickets > 0 && m_hooks.addTickets) m_hooks.addTickets(c.tickets);
        // Paid once: a second popup of the same round finds nothing to pay.
        c.reset();
    }
    if (m_hooks.refreshTopBar) m_hooks.refreshTopBar();
    if (m_onClose) m_onClose();
    if (m_hooks.destroyGame) m_hooks.destroyGame();
    if (m_hooks.inRoomScreen && m_hooks.inRoomScreen() && m_hooks.toMainMenu) m_hooks.toMainMenu();
    if (m_hooks.removed) m_hooks.removed();
}

} // namespace bingo::round
