// The platform module's first owner: the host profile's platform over its
// typed neighbours, each made by the feature that owns it
// (app/platform/PlatformNeighbours.h), and the service's token connection.
#include "app/platform/PlatformModule.h"

#include "app/campaigns/CampaignsModule.h"
#include "app/platform/PlatformNeighbours.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"

namespace bingo {

void PlatformModule::createPlatform(LocalPlatformOptions options, StartupModule& startup, RoomModule& room,
                                    CampaignsModule& campaigns) {
    PlatformNeighbours n;
    n.login = platformLoginPopup(startup.loginPopup);
    n.images = platformImageCache(room.roomContent);
    n.ads = platformContentAds(campaigns.ads);
    PlatformServices hooks = platformHooksOf(std::move(n));
    // The token connection it is handed reaches the connector made after it.
    hooks.connectWithToken = [this](const std::string& gameId, const std::string& accessToken,
                                    const std::string& partnerId, std::function<void(gs::ClientPtr)> success,
                                    std::function<void(std::string)> failure) {
        tokenConnection(gameId, accessToken, partnerId, std::move(success), std::move(failure));
    };
    platform = std::make_unique<LocalPlatform>(std::move(options), std::move(hooks));
}

void PlatformModule::release() {
    if (platform) platform->socialExtension().setPaymentProvider({});
}

} // namespace bingo
