// The team board's reads of the lobby: its rooms' locks and catalogue, the
// top bar's buttons that make way for the open board and for the shop its
// store button opens, and whether the lobby is the current screen.
#include "app/lobby/LobbyModule.h"
#include "app/lobby/TeamBoardProviders.h"
#include "content/Rooms.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "social/screens/TeamBoardHooks.h"

namespace bingo {

namespace {

// On the web the open board lies over the foot of the lobby's door panel:
// its Play button goes with the board's opening and comes back once it has
// slid closed, as the bar's buttons where the board opens do.
void doorPlayShown(bool shown) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    const auto& entry = menu ? menu->entry() : nullptr;
    const auto& play = entry ? entry->playButton() : nullptr;
    if (play && play->clip()) play->clip()->setVisible(shown);
}

// The top bar makes way for the open board (the buttons where it opens and,
// on devices, the settings button) and for the shop its store button opens,
// and brings them back once the board has slid closed.
void teamBoardCue(lobby::TopBar& bar, social::TopBarCue cue, bool mobile) {
    switch (cue) {
    case social::TopBarCue::BoardOpening:
        bar.hideNoTeamButton(true);
        if (mobile) bar.hideButtonSetting();
        else doorPlayShown(false);
        return;
    case social::TopBarCue::BoardClosed:
        bar.showSlotStarterPackButton();
        if (mobile) bar.showButtonSetting();
        else doorPlayShown(true);
        bar.showNoTeamButton();
        return;
    case social::TopBarCue::MedalHudShown:
        bar.showBingoMedalHud();
        return;
    case social::TopBarCue::MedalHudHidden:
        bar.hideBingoMedalHud();
        return;
    case social::TopBarCue::StoreOpening:
        bar.hideButtonRooms();
        bar.hideButtonSetting();
        return;
    }
}

class LobbyBoardReads final : public TeamBoardLobbyReads {
public:
    explicit LobbyBoardReads(LobbyModule& lobby) : m_lobby(lobby) {}
    bool roomOpenToPlayer(std::int32_t roomId) override {
        return !m_lobby.locks || m_lobby.locks->roomOpenToPlayer(roomId);
    }
    bool roomEnabled(std::int32_t roomId) override {
        const content::Rooms* rooms = m_lobby.catalogue();
        if (!rooms) return false;
        const auto& table = rooms->specialRoomsData();
        const auto at = table.find(roomId);
        return at != table.end() ? at->second.enabled
                                 : rooms->roomsData().count(roomId) && rooms->roomsData().at(roomId).enabled;
    }
    void topBarCue(social::TopBarCue cue, bool mobile) override {
        if (lobby::TopBar* bar = topBar()) teamBoardCue(*bar, cue, mobile);
    }
    void openOffer() override {
        if (lobby::TopBar* bar = topBar()) bar->openOffer();
    }
    bool lobbyIsCurrent() override {
        auto* manager = fw::UIManager::i();
        return manager && std::dynamic_pointer_cast<lobby::MainMenu>(manager->screen()) != nullptr;
    }

private:
    lobby::TopBar* topBar() const { return m_lobby.topBar(); }
    LobbyModule& m_lobby;
};

} // namespace

std::shared_ptr<TeamBoardLobbyReads> teamBoardLobby(LobbyModule& lobby) { return std::make_shared<LobbyBoardReads>(lobby); }

} // namespace bingo
