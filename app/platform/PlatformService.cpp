// The platform module's first steps: the host profile's platform from the
// run's options, with the stand-ins' keys it shares with the embedded
// service, and the game service the game talks to.
#include "app/platform/PlatformModule.h"

#include "app/ShellOptions.h"
#include "app/campaigns/IncentiveAdPeer.h"
#include "app/campaigns/OfferWallKeys.h"
#include "app/platform/StandInKeys.h"
#include "app/startup/BuildInputs.h"
#include "app/startup/SocialAppId.h"
#include "app/store/StandInPurchases.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"
#include "service/PlatformConnection.h"
#include "standins/gameservice/client/TcpConnector.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/gameservice/service/Service.h"
#include "standins/social/SocialTokenVerifier.h"

namespace bingo {

void PlatformModule::createPlatform(const ShellOptions& o, BuildInputs& in, StartupModule& startup, RoomModule& room,
                                    CampaignsModule& campaigns) {
    // The platform comes first: the embedded service checks tokens against
    // its social network. The token connection it is handed reaches the
    // connector made below (app/platform/PlatformModule.cpp).
    LocalPlatformOptions platformOptions;
    platformOptions.profile = o.profile;
    platformOptions.profile.versionNumber = o.installedVersion;
    platformOptions.dataFolder = o.dataHome;
    // The store stand-in and the embedded service share its receipt key;
    // the game itself never holds it.
    in.receiptKey = standInReceiptKey(o.dataHome);
    // So do the operator's ad network and the embedded service its reward key.
    in.adNetworkKey = standInAdNetworkKey(o.dataHome);
    configureOfferWallKeys(o.dataHome);
    platformOptions.receiptKey = in.receiptKey;
    platformOptions.products = storeProductsOf(in.contentFolder / "content" / "game.xml",
                                               o.campaignFile.value_or(o.dataFolder / "crm" / "campaigns.json"));
    createPlatform(std::move(platformOptions), startup, room, campaigns);
}

void PlatformModule::connectService(rt::Loop& loop, const ShellOptions& o, const BuildInputs& in) {
    if (in.address) {
        auto tcp = std::make_unique<gs::TcpConnector>(in.address->host, in.address->port, loop);
        tcp->setContentBase(in.address->httpPort ? "http://" + in.address->host + ":" + std::to_string(in.address->httpPort)
                                                 : "file://" + in.contentFolder.string());
        connector = std::move(tcp);
    } else if (o.runningService) {
        connector = std::make_unique<gs::EmbeddedConnector>(*o.runningService, loop);
    } else {
        gs::ServiceSettings settings;
        settings.databasePath = (o.dataHome / "gameservice.sqlite").string();
        settings.contentBase = "file://" + in.contentFolder.string();
        // The rooms switched on, as the standalone service reads them.
        settings.roomsDocumentPath = (in.contentFolder / "content" / "rooms.xml").string();
        // The cross-promotions whose power-up rewards the service pays are
        // the campaigns this run's campaign service offers.
        if (o.campaignFile) settings.campaignDocumentPath = o.campaignFile->string();
        settings.nowMs = rt::EpochClock::source();
        if (o.embeddedBingo) settings.bingo = *o.embeddedBingo;
        // A seeded run draws the same slot machine reels on the service as well.
        if (o.bonusSeed) settings.bonusDrawSeed = *o.bonusSeed;
        settings.siteLoginSecret = o.siteLoginSecret;
        settings.purchaseReceiptKey = in.receiptKey;
        settings.halvexSecret = in.adNetworkKey;
        settings.portalSiteId = o.portalSiteId;
#ifdef BINGO_DEV_BUILD
        // The developer console's coin credits are applied by the game's own service.
        settings.developerCheats = o.embeddedCheats;
#endif
        tokenVerifier = std::make_unique<standin::SocialTokenVerifier>(
            platform->socialNetwork(), socialAppIdOfBuild(in.loginSettings, o.pageParameters));
        service = std::make_unique<gs::Service>(loop, settings, tokenVerifier.get());
        // The network tells the service of each subscription it sells, as a
        // seller tells the app's server; the service asks the network itself
        // and records its answer (never the client's word).
        platform->socialNetwork().setSubscriptionListener(
            [service = service.get(), verifier = tokenVerifier.get()](const std::string& userId) {
                gs::verifySubscription(service->ledger().database(), *verifier, userId);
            });
        connector = std::make_unique<gs::EmbeddedConnector>(*service, loop);
    }
    tokenConnection = svc::tokenConnection(*connector);
    for (const auto& [name, value] : o.pageParameters) platform->page().setParameter(name, value);
}

} // namespace bingo
