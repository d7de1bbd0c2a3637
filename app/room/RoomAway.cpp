// The room while the player is away from it: whether the application is in
// the foreground, the phone round that the room ends while it is not, and
// the reminder that the round starts soon, over the power-up store.
#include "app/room/RoomLink.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/economy/ShellEconomy.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "round/world/NextRoundPopup.h"

namespace bingo {

namespace {

// How often a reminder held back by a "Please wait" looks again.
constexpr int kWaitLookMs = 200;

// The popups on show, oldest first.
std::vector<const fw::BaseUIScreen*> popupsOnShow() {
    std::vector<const fw::BaseUIScreen*> shown;
    if (const auto& open = fw::UIManager::i()->popupScreens())
        for (const auto& popup : *open)
            if (popup && popup->content() && popup->content()->visible() && popup->content()->stage())
                shown.push_back(popup.get());
    return shown;
}

bool isWait(const fw::BaseUIScreen* popup) { return dynamic_cast<const lobby::WaitingServer*>(popup) != nullptr; }

// The popups a held-back reminder was due over, without keeping them.
std::vector<std::weak_ptr<const fw::BaseUIScreen>> heldOver() {
    std::vector<std::weak_ptr<const fw::BaseUIScreen>> held;
    const std::vector<const fw::BaseUIScreen*> shown = popupsOnShow();
    if (const auto& open = fw::UIManager::i()->popupScreens())
        for (const auto& popup : *open)
            if (std::find(shown.begin(), shown.end(), popup.get()) != shown.end() && !isWait(popup.get()))
                held.push_back(popup);
    return held;
}

// Those popups, and no other, are on show again.
bool aloneAgain(const std::vector<std::weak_ptr<const fw::BaseUIScreen>>& held) {
    const std::vector<const fw::BaseUIScreen*> shown = popupsOnShow();
    if (shown.size() != held.size()) return false;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (held[i].lock().get() != shown[i]) return false;
    return true;
}

void drawReminder(round::NextRound& reminder) {
    round::NextRoundPopup::show(reminder, [](const std::string& id) {
        if (auto* locale = fw::Locale::i()) return locale->getString(id).value_or(id);
        return id;
    });
}

} // namespace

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
    // One popup at a time: a purchase's "Please wait" stays alone until its
    // answer, and so does what the answer brings (a refusal, a thanks); the
    // reminder comes once the popups it was due over are alone again, while
    // it is still open and the store still shows (its count went on).
    services.openReminder = [this, away = services.slotsOrStoreOpen](round::NextRound& reminder) {
        const std::vector<const fw::BaseUIScreen*> shown = popupsOnShow();
        if (std::none_of(shown.begin(), shown.end(), isWait)) return drawReminder(reminder);
        auto over = heldOver();
        auto gone = std::make_shared<bool>(false);
        auto look = std::make_shared<std::function<void()>>();
        *look = [this, &reminder, gone, away, over, next = std::weak_ptr<std::function<void()>>(look)] {
            if (*gone || !reminder.open() || !(away && away())) return;
            if (aloneAgain(over)) return drawReminder(reminder);
            if (auto again = next.lock()) m_loop.setTimeout(kWaitLookMs, m_life.guard([again] { (*again)(); }));
        };
        // Until it is drawn the reminder's view only marks its end; the
        // look lives as long as that view.
        reminder.setView([gone, look](bool end) {
            if (end) *gone = true;
        });
        (*look)();
    };
}

} // namespace bingo
