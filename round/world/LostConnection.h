#pragma once
// The lost-connection popup: wait for the room, close (starting a new
// session after a disconnect), or close with the interrupted round's tickets
// and power-ups given back. Leaving through it always pays the round's
// compensation, ends the game and goes to the main menu.
#include <functional>
#include <string>

#include "round/controls/Compensation.h"
#include "round/engine/Room.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo::round {

class BingoWorld;

struct LostConnectionHooks {
    std::function<std::string(const std::string& id)> text; // the locale
    // Ends the session and starts a new one; calls back once it has joined,
    // or with the error.
    std::function<void(std::function<void()> joined, std::function<void(const std::string&)> failed)> restartSession;
    std::function<void(int tickets)> addTickets;
    std::function<void(int xp)> addXp;
    std::function<void(int coins, const std::string& reason)> addCoins;
    std::function<void(const std::string& id)> addPowerUp;
    std::function<void()> clearRefundStores;
    std::function<void()> refreshTopBar;
    std::function<void()> destroyGame;
    std::function<bool()> inRoomScreen;
    std::function<void()> toMainMenu;
    std::function<void()> removed; // the popup leaves the popup layer
    bool mobile = false;
};

class LostConnection {
public:
    static constexpr double SESSION_WAIT_MS = 20000;

    // `world` may be null: no play world exists.
    LostConnection(rt::Loop& loop, Room& room, BingoWorld* world, LostConnectionHooks hooks, std::string text = "",
                   std::function<void()> onClose = {});

    const std::string& text() const { return m_text; }
    bool waitShown() const { return m_wait; }
    bool closeShown() const { return m_close; }
    bool closeRefundShown() const { return m_closeRefund; }
    // The close button's label: the clip's own, or on phones "reconnect"
    // when the popup opened with a text.
    const std::string& closeLabel() const { return m_closeLabel; }
    bool buttonsEnabled() const { return m_enabled; }
    bool open() const { return m_open; }

    void onWait();
    void onClose();
    void onCloseRefund();

private:
    void closePopup();
    std::string localeText(const std::string& id) const { return m_hooks.text ? m_hooks.text(id) : id; }

    rt::Loop& m_loop;
    Room& m_room;
    BingoWorld* m_world;
    LostConnectionHooks m_hooks;
    std::string m_text;
    std::string m_closeLabel;
    std::function<void()> m_onClose;
    bool m_wait = true, m_close = true, m_closeRefund = true;
    bool m_enabled = true;
    bool m_open = true;
    rt::Lifetime m_life;
};

} // namespace bingo::round
