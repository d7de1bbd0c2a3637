// The collections tutorial's neighbours, one per feature it reaches: the
// collections' prices, completions and complete popup (the summary's), the
// daily tickets by room (the economy's), the top bar's buttons and the
// lobby's team board, and the player's own profile again at its end. The
// tutorial is made with the main object, before the owners made over the
// player's record, so each is read at each use (app/LateNeighbour.h).
#include "app/profile/ShellCollections.h"
#include "app/LateNeighbour.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "app/StartupShell.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "social/screens/TeamBoard.h"
#include "tutorial/CollectionsTutorial.h"

namespace bingo {

namespace {

class SummaryCollectionItems final : public tutorial::CollectionsTutorialItems {
public:
    explicit SummaryCollectionItems(LateNeighbour<ShellSummary> summary) : m_summary(summary) {}
    bool pricedCollections() override {
        ShellSummary* summary = m_summary.get();
        return summary && !summary->collections().collections().allNoPriceCollections();
    }
    bool newlyCompletedCollection() override {
        ShellSummary* summary = m_summary.get();
        return summary && summary->collections().collections().CheckForCompletedCollections();
    }
    std::shared_ptr<eco::CollectionComplete> openCollectionComplete(std::function<void()> closed) override {
        if (!eco::PopupKit::installed() || !fw::UIManager::i()) return nullptr;
        auto popup = eco::openPopup<eco::CollectionComplete>(std::move(closed));
        return popup && !popup->closed() ? popup : nullptr;
    }

private:
    LateNeighbour<ShellSummary> m_summary;
};

class EconomyCollectionTickets final : public tutorial::CollectionsTutorialTickets {
public:
    explicit EconomyCollectionTickets(LateNeighbour<ShellEconomy> economy) : m_economy(economy) {}
    std::int64_t dailyTicketsByRoom(int roomId) override {
        ShellEconomy* economy = m_economy.get();
        return economy ? economy->ticketCounter().getDaylyTicketsByRoom(roomId) : 0;
    }

private:
    LateNeighbour<ShellEconomy> m_economy;
};

class ProfileCollectionsDoor final : public tutorial::CollectionsTutorialProfile {
public:
    explicit ProfileCollectionsDoor(LateNeighbour<ShellProfile> profile) : m_profile(profile) {}
    void openOwnProfile() override {
        if (ShellProfile* profile = m_profile.get()) profile->open();
    }

private:
    LateNeighbour<ShellProfile> m_profile;
};

} // namespace

tutorial::CollectionsTutorialNeighbours StartupShell::collectionsTutorialNeighbours() {
    // The top bar and the team board are the lobby's, which the root still
    // provides itself. A local class reaches the shell's steps as the shell does.
    class LobbySide final : public tutorial::CollectionsTutorialLobby {
    public:
        explicit LobbySide(StartupShell& shell) : m_shell(shell) {}
        void hideTopBarButtons() override {
            if (lobby::TopBar* bar = m_shell.topBar()) {
                bar->hideButtonRooms();
                bar->hideButtonSetting();
            }
        }
        void showTopBarButtons() override {
            if (lobby::TopBar* bar = m_shell.topBar()) {
                bar->showButtonRooms();
                bar->showButtonSetting();
            }
        }
        void showTeamBoard() override {
            social::TeamBoard* board = lobbyTeamBoard();
            if (board && board->content()) board->content()->setVisible(true);
        }

    private:
        StartupShell& m_shell;
    };
    tutorial::CollectionsTutorialNeighbours n;
    n.items = std::make_shared<SummaryCollectionItems>(LateNeighbour<ShellSummary>::of(m_summary));
    n.tickets = std::make_shared<EconomyCollectionTickets>(LateNeighbour<ShellEconomy>::of(m_economyModule->economy));
    n.lobby = std::make_shared<LobbySide>(*this);
    n.profile = std::make_shared<ProfileCollectionsDoor>(LateNeighbour<ShellProfile>::of(m_profile));
    return n;
}

} // namespace bingo
