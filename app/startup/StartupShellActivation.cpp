// The activation's neighbours as the root hands them over: tracking's, the
// lobby's, the room link's and the social features', and what the root
// still provides (the loading screen's end).
#include "app/StartupShell.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/lobby/LobbyModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/ActivationFeatures.h"
#include "app/tracking/TrackingModule.h"

namespace bingo {

ActivationFeatures StartupShell::activationFeatures() {
    class RootServices final : public ActivationRootServices {
    public:
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
    };
    return {.tracking = activationTracking(*m_trackingModule),
            .lobby = activationLobby(*m_lobbyModule),
            .room = activationRoom(m_roomModule->roomLink),
            .social = activationSocial(m_socialModule->social),
            .root = std::make_shared<RootServices>()};
}

} // namespace bingo
