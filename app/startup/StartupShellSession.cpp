// The session room's screens as the root hands them over: the campaigns',
// the room's and tracking's neighbours; the start-up fills the session
// room's hooks from them and shows the server's notice itself
// (app/startup/SessionScreens.cpp).
#include "app/StartupShell.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/SessionScreens.h"
#include "app/tracking/TrackingModule.h"

namespace bingo {

SessionScreenFeatures StartupShell::sessionScreenFeatures() {
    return {.campaigns = sessionCampaigns(*m_campaignsModule),
            .room = sessionRoom(*m_roomModule),
            .tracking = sessionTracking(*m_trackingModule)};
}

} // namespace bingo
