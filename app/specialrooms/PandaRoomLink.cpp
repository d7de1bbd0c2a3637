// The room link's side of the panda room: the summary's panda wires each
// new play world, its flights going to the lobby's top bar when there is one.
#include "app/LateNeighbour.h"
#include "app/lobby/LobbyStart.h"
#include "app/profile/ShellCollections.h"
#include "app/room/RoomLinkProviders.h"
#include "app/specialrooms/ShellPanda.h"
#include "app/summary/ShellSummary.h"
#include "lobby/TopBar.h"

namespace bingo {

namespace {

class PandaPart final : public RoomLinkSpecialRoom {
public:
    PandaPart(LateNeighbour<ShellSummary> summary, const LobbyInstall& lobby) : m_summary(summary), m_lobby(lobby) {}
    void wire(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> world) override {
        ShellSummary* summary = m_summary.get();
        if (!summary) return;
        ShellPanda& panda = summary->collections().panda();
        panda.setTopBar([&lobby = m_lobby]() -> std::shared_ptr<rt::DisplayObject> {
            lobby::TopBar* bar = lobby.topBar ? lobby.topBar() : nullptr;
            return bar ? bar->content() : nullptr;
        });
        panda.wire(special, room, std::move(world));
    }

private:
    LateNeighbour<ShellSummary> m_summary;
    const LobbyInstall& m_lobby;
};

} // namespace

std::shared_ptr<RoomLinkSpecialRoom> roomLinkPanda(const std::unique_ptr<ShellSummary>& summary,
                                                   const LobbyInstall& lobby) {
    return std::make_shared<PandaPart>(LateNeighbour<ShellSummary>::of(summary), lobby);
}

} // namespace bingo
