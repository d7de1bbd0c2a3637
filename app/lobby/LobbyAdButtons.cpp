// The top bar's ad button and the room's purchase panel follow the page's
// ads: each checks again whether it may offer one.
#include "app/lobby/LobbyAdButtons.h"

#include "app/lobby/LobbyStart.h"
#include "app/room/RoomLink.h"
#include "lobby/TopBar.h"
#include "round/controls/PanelHostess.h"
#include "round/world/BingoWorld.h"

namespace bingo {

namespace {

class AdButtons final : public CampaignsAdButtons {
public:
    AdButtons(const LobbyInstall& lobby, const std::unique_ptr<RoomLink>& link) : m_lobby(lobby), m_link(link) {}
    void adAvailabilityChanged() override {
        if (lobby::TopBar* bar = m_lobby.topBar ? m_lobby.topBar() : nullptr) bar->checkConditionsForAdIcon();
        round::BingoWorld* world = m_link ? m_link->world() : nullptr;
        if (round::PanelHostess* panel = world ? world->hostess() : nullptr) panel->checkConditionsForAdIcon();
    }

private:
    const LobbyInstall& m_lobby;
    const std::unique_ptr<RoomLink>& m_link;
};

} // namespace

std::unique_ptr<CampaignsAdButtons> lobbyAdButtons(const LobbyInstall& lobby, const std::unique_ptr<RoomLink>& link) {
    return std::make_unique<AdButtons>(lobby, link);
}

} // namespace bingo
