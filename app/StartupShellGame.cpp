// The main game object of the running game: the guest gate's choice, the
// lobby chain's start, the waiting and error popups and the loading
// overlay's rules.
#include "app/StartupShell.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tweener.h"
#include "framework/screens/UIManager.h"

#include "app/startup/GuestGateWiring.h"
#include "lobby/Notices.h"

namespace bingo {

std::unique_ptr<Bingo> StartupShell::createGame() {
    BingoNeighbours neighbours;
    neighbours.guestChoice = guestGateChoice(m_loop, *m_startupModule->login, m_lifetime);
    // The lobby's start: the player's save made and its first load asked;
    // the root goes on once the record has loaded.
    neighbours.lobbyChain = [this] {
        m_tweener->delayedCallFrames(1, [this] { m_lobbyModule->startLobby([this] { onSaveLoaded(); }); }, m_lifetime);
    };
    neighbours.stores = &m_platformModule->platform->localStores();
    // One waiting popup at a time over the screen, while a purchase or a
    // request waits for an answer.
    neighbours.openWaitingServer = [] {
        auto* manager = fw::UIManager::i();
        if (const auto& open = manager->popupScreens())
            for (const auto& popup : *open)
                if (std::dynamic_pointer_cast<lobby::WaitingServer>(popup)) return;
        if (auto waiting = lobby::WaitingServer::make()) manager->addPopUpScreen(waiting);
    };
    neighbours.closeWaitingServer = [] {
        auto* manager = fw::UIManager::i();
        std::vector<std::shared_ptr<fw::BaseUIScreen>> waiting;
        if (const auto& open = manager->popupScreens())
            for (const auto& popup : *open)
                if (std::dynamic_pointer_cast<lobby::WaitingServer>(popup)) waiting.push_back(popup);
        for (const auto& popup : waiting) manager->removePopupScreen(popup);
    };
    neighbours.openErrorPopup = [](const std::optional<std::string>& text) {
        if (auto popup = lobby::ErrorScreen::make(text)) fw::UIManager::i()->addPopUpScreen(popup);
    };
    neighbours.overlayRules.roomEntryUnderWay = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->entry().loadingGame(); };
    neighbours.overlayRules.tutorialForceLoading = [this] { return m_tutorialModule->tutorialState && m_tutorialModule->tutorialState->flags.forceLoading; };
    neighbours.overlayRules.tutorialShowing = [this] { return m_tutorialModule->tutorialState && m_tutorialModule->tutorialState->flags.isShowingTutorial; };
    return std::make_unique<Bingo>(m_loop, *m_startupModule->login, m_overlayLayer, std::move(neighbours), m_startupModule->filesManager.get());
}

} // namespace bingo
