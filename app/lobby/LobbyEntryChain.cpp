// The entry chain's reads of the lobby screen: the lobby on show, its top
// bar drawn again in its place, its team board, its doors, the catalogue's
// rescue room, the bar's counters, whether the lobby switch has happened and
// the next pass of the entry popups.
#include "app/lobby/EntryChainNeighbours.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyOnShow.h"
#include "content/Rooms.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

namespace {

class ChainLobbyScreen final : public EntryChainLobbyScreen {
public:
    // The module outlives the chain.
    explicit ChainLobbyScreen(LobbyModule& module) : m_module(module), m_lobby(module.lobby) {}
    void continueLobbyPopups() override { m_module.continueLobbyPopups(); }
    bool onShow() override { return lobbyOnShow() != nullptr; }
    int instances() override { return lobby::MainMenu::instances(); }
    // The rebuilt bar keeps its place among the layer's children, so it does
    // not come up over the lobby that was built after it.
    void showTopBar() override {
        lobby::TopBar* bar = m_lobby.topBar ? m_lobby.topBar() : nullptr;
        const auto before = bar ? bar->content() : nullptr;
        rt::DisplayObjectContainer* layer = before ? before->parent() : nullptr;
        const int index = layer ? layer->getChildIndex(*before) : -1;
        if (const auto& show = lobby::MainMenu::setup().showTopBar) show();
        const auto after = bar ? bar->content() : nullptr;
        if (after && layer && index >= 0 && after->parent() == layer && index < layer->numChildren())
            layer->setChildIndex(*after, index);
    }
    bool hasTeamBoard() override {
        auto* menu = lobbyOnShow();
        return menu && menu->teamBoard() != nullptr;
    }
    void collapseTeamBoard() override {
        if (social::TeamBoard* board = lobbyTeamBoard()) board->onHideTeam();
    }
    void acceptDoorMoves() override {
        if (auto* menu = lobbyOnShow()) menu->acceptDoorMoves();
    }
    std::optional<std::int32_t> rescueRoom() override {
        const content::Rooms* rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr;
        const content::RoomData* room = rooms ? rooms->rescueRoomData() : nullptr;
        if (!room || !room->enabled) return std::nullopt;
        return room->id;
    }
    void refreshTopBar(const std::string& kind) override { m_module.refreshTopBar(kind); }
    bool inLobby() override { return m_module.inLobby(); }
    bool lobbyStaysOnShow() override { return m_module.lobbyStaysOnShow(); }

private:
    LobbyModule& m_module;
    const LobbyInstall& m_lobby;
};

} // namespace

std::shared_ptr<EntryChainLobbyScreen> entryChainLobbyScreen(LobbyModule& lobby) {
    return std::make_shared<ChainLobbyScreen>(lobby);
}

} // namespace bingo
