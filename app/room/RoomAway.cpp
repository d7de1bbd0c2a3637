// The room while the player is away from it: whether the application is in
// the foreground, the phone round that the room ends while it is not, and
// the reminder that the round starts soon, over the power-up store.
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "round/world/NextRoundPopup.h"

namespace bingo {

void RoomLink::wireAway(round::WorldServices& services) {
    services.appActive = [this] { return !m_hooks.appActive || m_hooks.appActive(); };
    // Called from inside the world's own end of the round: the world is
    // dropped on the next turn, then the popup says the room was lost. Its
    // close only closes it (the session was never lost).
    services.leaveInBackground = [this] {
        m_loop.setTimeout(0, m_life.guard([this] {
            fw::Dev::log("room: round ended in the background, leaving the room");
            if (m_hooks.hideLoading) m_hooks.hideLoading();
            destroyGameToNull();
            showLostConnection("IDS_TAVI_ROOM_DISCONNECT", false);
        }));
    };
    services.popupOpen = [] {
        auto* manager = fw::UIManager::i();
        return manager && manager->hasPopupScreen();
    };
    services.closeAllPopups = [] {
        if (auto* manager = fw::UIManager::i()) manager->removeAllPopupScreens();
    };
    // The slot machine does not exist yet: only the power-up store counts.
    services.slotsOrStoreOpen = [this] { return m_economy && m_economy->powerUpInventory().powerShopShow; };
    services.openReminder = [](round::NextRound& reminder) {
        round::NextRoundPopup::show(reminder, [](const std::string& id) {
            if (auto* locale = fw::Locale::i()) return locale->getString(id).value_or(id);
            return id;
        });
    };
}

} // namespace bingo
