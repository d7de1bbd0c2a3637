// The shell's side of the room content: the bootstrap's free-space minimum,
// the service's error log, the loading overlay and the lobby's doors for
// the room downloads.
#include "app/StartupShell.h"
#include "app/startup/StartupModule.h"
#include "app/room/RoomContent.h"

#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomModule.h"
#include "app/store/ShellStore.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"

namespace bingo {

RoomContentHooks StartupShell::roomContentHooks() {
    RoomContentHooks h;
    h.android = Platform::isMobile() && Platform::isAndroid();
    h.amazon = Platform::isMobile() && Platform::isAmazon();
    h.minSpaceAvailable = [this] {
        std::string text;
        if (!m_startupModule->login) return text;
        for (const auto& entry : m_startupModule->login->switches().minSpaceAvailable) text += (text.empty() ? "" : ",") + entry;
        return text;
    };
    h.writeErrorLog = [this](const std::string& title, const std::string& details) {
        if (m_startupModule->login && m_startupModule->login->client()) m_startupModule->login->client()->errorLog().writeError(title, details, "", {});
    };
    // A tutorial on show in the lobby, as the lobby's neighbours know it.
    h.tutorialShowing = [] {
        const auto& tutorialShowing = lobby::MainMenu::setup().neighbours.tutorialShowing;
        return tutorialShowing && tutorialShowing();
    };
    h.roomEntryUnderWay = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->entry().loadingGame(); };
    h.popupOnItsWay = [this] { return store() && store()->popupOnItsWay(); };
    h.showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading("");
    };
    h.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    h.todayMidnight = [] { return static_cast<std::int64_t>(fw::TimeStamp::todayTime()); };
    return h;
}

} // namespace bingo
