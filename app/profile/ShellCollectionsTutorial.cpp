// The shell's side of the collections tutorial: the collections' prices
// and completions, the top bar's buttons, the lobby's team board, the
// collection-complete popup and the player's own profile again at its end.
#include "app/profile/ShellCollections.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "app/StartupShell.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "social/screens/TeamBoard.h"
#include "app/economy/EconomyModule.h"
#include "tutorial/CollectionsTutorial.h"

namespace bingo {

tutorial::CollectionsHooks StartupShell::collectionsTutorialHooks() {
    tutorial::CollectionsHooks h;
    h.pricedCollections = [this] { return m_summary && !m_summary->collections().collections().allNoPriceCollections(); };
    h.hideTopBarButtons = [this] {
        if (lobby::TopBar* bar = topBar()) {
            bar->hideButtonRooms();
            bar->hideButtonSetting();
        }
    };
    h.showTopBarButtons = [this] {
        if (lobby::TopBar* bar = topBar()) {
            bar->showButtonRooms();
            bar->showButtonSetting();
        }
    };
    h.showTeamBoard = [] {
        social::TeamBoard* board = lobbyTeamBoard();
        if (board && board->content()) board->content()->setVisible(true);
    };
    h.newlyCompletedCollection = [this] {
        return m_summary && m_summary->collections().collections().CheckForCompletedCollections();
    };
    h.openCollectionComplete = [](std::function<void()> closed) -> std::shared_ptr<eco::CollectionComplete> {
        if (!eco::PopupKit::installed() || !fw::UIManager::i()) return nullptr;
        auto popup = eco::openPopup<eco::CollectionComplete>(std::move(closed));
        return popup && !popup->closed() ? popup : nullptr;
    };
    h.dailyTicketsByRoom = [this](int roomId) -> std::int64_t {
        return m_economyModule->economy ? m_economyModule->economy->ticketCounter().getDaylyTicketsByRoom(roomId) : 0;
    };
    h.openOwnProfile = [this] {
        if (m_profile) m_profile->open();
    };
    return h;
}

} // namespace bingo
