// The start-up's first steps: the host's platform, the game service and
// what sits beside it (the payment desk, the ad network, the sound); and the
// host's Back key once the main game object is there.
#include "app/startup/BuildInputs.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "runtime/core/Loop.h"

#include "app/campaigns/LoopbackAdRewardEndpoint.h"
#include "app/campaigns/OfferWallKeys.h"
#include "app/platform/StandInKeys.h"
#include "app/startup/ServiceLoginPopup.h"
#include "app/startup/SocialAppId.h"
#include "app/store/StandInPurchases.h"
#include "framework/screens/BackKey.h"
#include "runtime/core/EpochClock.h"
#include "runtime/sound/SoundMixer.h"
#include "service/PlatformConnection.h"
#include "standins/gameservice/client/TcpConnector.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/gameservice/service/Service.h"
#include "standins/social/SocialTokenVerifier.h"

namespace bingo {

void StartupShell::createPlatform(BuildInputs& in) {
    const auto& o = m_options;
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
    m_platformModule->createPlatform(std::move(platformOptions), *m_startupModule, *m_roomModule, *m_campaignsModule);
    // A frame sent to the standalone service can leave before the frame's
    // work ends: only the embedded service, which takes every frame sent as
    // a task of a later frame, lets the start's writes wait for the frame's end.
    if (!in.address) m_startupModule->groupStartUpWrites(startupRootServices());

}

void StartupShell::connectService(BuildInputs& in) {
    const auto& o = m_options;
    if (in.address) {
        auto tcp = std::make_unique<gs::TcpConnector>(in.address->host, in.address->port, m_loop);
        tcp->setContentBase(in.address->httpPort ? "http://" + in.address->host + ":" + std::to_string(in.address->httpPort)
                                              : "file://" + in.contentFolder.string());
        m_platformModule->connector = std::move(tcp);
    } else if (o.runningService) {
        m_platformModule->connector = std::make_unique<gs::EmbeddedConnector>(*o.runningService, m_loop);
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
        m_platformModule->tokenVerifier = std::make_unique<standin::SocialTokenVerifier>(
            m_platformModule->platform->socialNetwork(), socialAppIdOfBuild(in.loginSettings, o.pageParameters));
        m_platformModule->service = std::make_unique<gs::Service>(m_loop, settings, m_platformModule->tokenVerifier.get());
        // The network tells the service of each subscription it sells, as a
        // seller tells the app's server; the service asks the network itself
        // and records its answer (never the client's word).
        m_platformModule->platform->socialNetwork().setSubscriptionListener(
            [service = m_platformModule->service.get(), verifier = m_platformModule->tokenVerifier.get()](const std::string& userId) {
                gs::verifySubscription(service->ledger().database(), *verifier, userId);
            });
        m_platformModule->connector = std::make_unique<gs::EmbeddedConnector>(*m_platformModule->service, m_loop);
    }
    m_platformModule->tokenConnection = svc::tokenConnection(*m_platformModule->connector);
    for (const auto& [name, value] : o.pageParameters) m_platformModule->platform->page().setParameter(name, value);
}

void StartupShell::createPaymentAndAds(const BuildInputs& in) {
    const auto& o = m_options;
    if (m_platformModule->service) {
        // The payment provider of this machine: the page's payment script and
        // pay dialog on the web, the social extension's pay dialog on a device.
        m_storeModule->paymentDesk = std::make_unique<PaymentDesk>(m_loop, m_platformModule->platform->page(), *m_platformModule->service);
        m_platformModule->platform->socialExtension().setPaymentProvider([desk = m_storeModule->paymentDesk.get()](const auto& order) {
            const nlohmann::json answer = desk->payDialog(nlohmann::json(order));
            return standin::PayDialogResult{answer.value("status", std::string()),
                                            answer.value("payment_id", std::string())};
        });
    }
    if (m_platformModule->service && m_platformModule->platform->page().available())
    {
        m_campaignsModule->adNetwork = std::make_unique<IncentiveAdPeer>(m_loop, m_platformModule->platform->page(), *m_platformModule->service, in.adNetworkKey,
                                                        o.incentiveAdsOffered);
    } else if (in.address && in.address->httpPort && isLoopbackHost(in.address->host) && m_platformModule->platform->page().available()) {
        // A standalone service takes the network's rewards on its HTTP port.
        m_campaignsModule->adNetwork = std::make_unique<IncentiveAdPeer>(
            m_loop, m_platformModule->platform->page(), std::make_unique<LoopbackAdRewardEndpoint>(in.address->httpPort), in.adNetworkKey,
            o.incentiveAdsOffered);
    }
    m_platformModule->audio = rt::makeAudioBackend(m_loop, {.forceSilent = o.headless});
    rt::SoundMixer::setBackend(m_platformModule->audio);

}

void StartupShell::watchBackKey() {
    // Back (Escape) while a room loads gives the entry up: the player is back
    // in the lobby and whatever the entry still receives is ignored. Over a
    // popup the key is the popup's: it leaves it as its own close does (or
    // does nothing where it offers none), and neither the room behind nor
    // the host hears it.
    m_platformModule->hostInput->setBackHandler([this] {
        if (m_roomModule->roomLink && m_roomModule->roomLink->entry().loadingGame()) {
            m_roomModule->roomLink->entry().abandon();
            return true;
        }
        return fw::backKeyToPopups(*fw::UIManager::i());
    });
}

} // namespace bingo
