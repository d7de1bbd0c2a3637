// The lobby chain's later steps as the root hands them over: each owner's
// typed neighbour (the start-up, the ads, the room content, the store, the
// social features, the economy, tracking); and the lobby's doors rebuilt.
#include "app/StartupShell.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/PlatformCount.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tracking/TrackingModule.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"

namespace bingo {

// Each owner's side of the chain's later steps, read at each use; the
// lobby's module fills the steps from them (app/lobby/LobbyChainFeatures.h).
LobbyChainFeatures StartupShell::lobbyChainFeatures() {
    const auto& p = m_options.profile;
    return {.startup = lobbyChainStartUp(*m_startupModule, *m_platformModule,
                                         platformKey(p.manufacturer, p.os, p.runtimeVersion)),
            .ads = lobbyChainAds(m_campaignsModule->ads),
            .content = lobbyChainRoomContent(m_roomModule->roomContent),
            .store = lobbyChainStore(m_storeModule->store, m_storeModule->offers),
            .social = lobbyChainSocial(m_socialModule->social),
            .economy = lobbyChainEconomy(*m_economyModule),
            .tracking = lobbyChainTracking(*m_trackingModule)};
}

bool StartupShell::updateDoors() {
    return fw::AppContext::exists() && fw::AppContext::current().hasUi() && bingo::updateDoors(fw::UIManager::i());
}

bool StartupShell::updateMainRooms(const std::string& to) {
    return fw::AppContext::exists() && fw::AppContext::current().hasUi() &&
           bingo::updateMainRooms(fw::UIManager::i(), to);
}

} // namespace bingo
