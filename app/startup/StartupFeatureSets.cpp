// The start-up's steps over the features made after it: the session room's
// screens, the guests' merges, the activation and a device guest's switch, each filled from
// its owners' typed neighbours; the top bar's counters and the lobby's entry
// popups again go to the lobby the module was handed as a late neighbour
// (nothing to redraw, nothing to go on with, before the lobby is made).
#include "app/LoadingOverlayNeighbour.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/ActivationFeatures.h"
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

// The activation's end of the loading screen: the main object's overlay's.
class ActivationOverlay final : public ActivationRootServices {
public:
    explicit ActivationOverlay(std::shared_ptr<LoadingOverlayNeighbour> overlay) : m_overlay(std::move(overlay)) {}
    void hideLoading() override { m_overlay->hideLoading(); }

private:
    std::shared_ptr<LoadingOverlayNeighbour> m_overlay;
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

void StartupModule::createActivation(TrackingModule& tracking, LobbyModule& lobby, RoomModule& room,
                                     SocialModule& social, std::shared_ptr<LobbyChainNeighbours> fallback) {
    createActivation(ActivationFeatures{.tracking = activationTracking(tracking),
                                        .lobby = activationLobby(lobby),
                                        .room = activationRoom(room.roomLink),
                                        .social = activationSocial(social.social),
                                        .root = std::make_shared<ActivationOverlay>(m_neighbours.overlay)},
                     std::move(fallback));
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
