// The start-up's steps over the features made after it: the session room's
// screens, the guests' merges and a device guest's switch, each filled from
// its owners' typed neighbours; the top bar's counters and the lobby's entry
// popups again go to the lobby the module was handed as a late neighbour
// (nothing to redraw, nothing to go on with, before the lobby is made).
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/GuestMergeFeatures.h"
#include "app/startup/GuestSwitchNeighbours.h"
#include "app/startup/SessionScreens.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"

namespace bingo {

namespace {

// The merges' and the switch's way to the lobby's updates.
class StartupLobbyUpdates final : public GuestMergeRootServices, public GuestSwitchRootServices {
public:
    explicit StartupLobbyUpdates(LateLobby lobby) : m_lobby(lobby) {}
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void continueLobbyPopups() override { m_lobby.continueLobbyPopups(); }

private:
    LateLobby m_lobby;
};

} // namespace

void StartupModule::createSessionScreens(CampaignsModule& campaigns, RoomModule& room, TrackingModule& tracking) {
    createSessionScreens(SessionScreenFeatures{.campaigns = sessionCampaigns(campaigns),
                                               .room = sessionRoom(room),
                                               .tracking = sessionTracking(tracking)});
}

void StartupModule::wireGuestMerges(EconomyModule& economy, BonusModule& bonus, TutorialModule& tutorial,
                                    TrackingModule& tracking, LobbyModule& lobby,
                                    const std::unique_ptr<ShellSummary>& summary) {
    wireGuestMerges(GuestMergeFeatures{.economy = guestMergeEconomy(economy.economy),
                                       .bonus = guestMergeBonus(bonus.bonus),
                                       .tutorial = guestMergeTutorial(tutorial),
                                       .tracking = guestMergeTracking(tracking),
                                       .lobby = guestMergeLobby(lobby),
                                       .collections = LateNeighbour<eco::CollectionSource>::of(summary),
                                       .root = std::make_shared<StartupLobbyUpdates>(m_neighbours.lobby)});
}

void StartupModule::wireGuestSwitch(EconomyModule& economy, RoomModule& room, SpecialRoomsModule& specialRooms,
                                    LobbyModule& lobby) {
    wireGuestSwitch(GuestSwitchFeatures{.economy = guestSwitchEconomy(economy.economy),
                                        .room = guestSwitchRoom(room),
                                        .tournament = guestSwitchTournament(specialRooms.tournament),
                                        .lobby = guestSwitchLobby(lobby),
                                        .root = std::make_shared<StartupLobbyUpdates>(m_neighbours.lobby)});
}

} // namespace bingo
