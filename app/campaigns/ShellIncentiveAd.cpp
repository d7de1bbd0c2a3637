// The page's rewarded ad as the top bar offers it: its button shows while
// the prize wheel's manager says the page has an ad and no round is on, and
// counts down the wheel's collection room; a click asks the page for the
// ad, whose reward comes back through the session room. In a room the
// purchase panel offers it.
#include "app/bonus/ShellBonus.h"
#include "app/room/RoomLink.h"
#include "app/StartupShell.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "lobby/TopBar.h"
#include "platform/PageScripts.h"
#include "platform/Platform.h"
#include "round/world/BingoWorld.h"

namespace bingo {

void StartupShell::showIncentiveAd() {
    if (!Platform::isMobile() && m_platform->page().available()) PageScripts::call("showDeal");
    else fw::Dev::log("incentive ad: no page to show one");
}

// In a room the top bar's button stays hidden; the purchase panel offers the
// ad instead, through the top bar's own request when the bar is there.
void StartupShell::fillPanelAd(RoomLinkHooks& hooks) {
    hooks.adAvailable = [this] { return m_bonus && m_bonus->wheel().canShowIAButton(); };
    hooks.showIncentiveAd = [this] {
        if (lobby::TopBar* bar = topBar()) bar->showIncentivicedAd();
        else showIncentiveAd();
    };
}

void StartupShell::adAvailabilityChanged() {
    if (lobby::TopBar* bar = topBar()) bar->checkConditionsForAdIcon();
    round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
    if (round::PanelHostess* panel = world ? world->hostess() : nullptr) panel->checkConditionsForAdIcon();
}

void StartupShell::fillTopBarAd(lobby::TopBarAd& ad) {
    ad.available = [this] { return m_bonus && m_bonus->wheel().canShowIAButton(); };
    ad.playing = [this] { return m_roomLink && m_roomLink->world() != nullptr; };
    ad.show = [this] { showIncentiveAd(); };
    const auto room = [this] {
        return m_bonus ? static_cast<std::int32_t>(m_bonus->wheel().collectibleRoomNumber())
                       : static_cast<std::int32_t>(bonus::SpinGameManager::DEFAULT_COLLECTIBLES_ROOM);
    };
    ad.sinceStart = [this, room]() -> std::int64_t {
        const content::Rooms* rooms = catalogue();
        return rooms ? rooms->timeSinceStart(room()) : 0;
    };
    ad.timeLeft = [this, room]() -> std::int64_t {
        const content::Rooms* rooms = catalogue();
        return rooms ? rooms->timeLeftBeforeExpiry(room()) : 0;
    };
}

} // namespace bingo
