#pragma once
// The campaigns and ads as a feature of the game: the full-screen and
// device ads, which the module makes over the machine and the player's
// record it is handed when made, and the lobby's music its later set holds
// (app/campaigns/CampaignsLaterNeighbours.h); the page's rewarded ad and the
// lobby's ad placements; the campaigns (service, client, glue, popups); and
// the operator's incentive-ad network beside the embedded service, which the
// platform's step makes in its slot.
#include <functional>
#include <memory>
#include <string>

#include "app/WiredNeighbours.h"
#include "app/campaigns/CampaignsLaterNeighbours.h"
#include "app/campaigns/IncentiveAdPeer.h"
#include "app/campaigns/ShellAds.h"
#include "app/campaigns/ShellCampaigns.h"
#include "runtime/core/Lifetime.h"

namespace crm {
struct CRMGlueHooks;
}
namespace rt {
class Loop;
class Stage;
class XmlNode;
} // namespace rt

namespace bingo {

class EconomyModule;
class LobbyModule;
class LobbyUpdates;
class PlatformModule;
class StartupModule;
class StoreModule;
class TrackingModule;
class TutorialModule;
struct ShellOptions;

class CampaignsModule {
public:
    // Each module here is made before this one and outlives it; the lobby's
    // music, bound by the lobby's module, is read at each use.
    CampaignsModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup);
    CampaignsModule(const CampaignsModule&) = delete;
    CampaignsModule& operator=(const CampaignsModule&) = delete;

    // The slots the modules made after this one bind when they are made.
    CampaignsLaterNeighbours& later() { return m_later; }

    // The full-screen ads: the operator interstitials' page calls, stores,
    // music and overlay; once.
    void createAds();
    // With the login and the HTTP client: the campaigns, over the run's
    // campaign file, the stage, tracking and the lobby (its screen, entry
    // chain and room entry), the economy, the offers and the tutorial made
    // later and read through their slots; the login's switches reach them
    // and the glue's offer hooks are filled (app/campaigns/CampaignsCreate.cpp).
    void createCampaigns(const ShellOptions& options, rt::Stage& stage, TrackingModule& tracking,
                         TutorialModule& tutorial, EconomyModule& economy, StoreModule& store, LobbyModule& lobby);
    // The campaign glue's hooks of the store's starter pack and sale pack and
    // of the lobby's entry popups, over the later set; once the campaigns
    // are made (app/campaigns/CampaignsOfferHooks.cpp).
    void fillOfferHooks();
    // The page's rewarded ad, which the top bar, a room's purchase panel and
    // the prize wheel's popups offer: asked of the hosting page, with a card
    // over the stage while the operator's network plays it
    // (app/campaigns/CampaignsIncentiveAd.cpp).
    void showIncentiveAd();
    // The page announced or withdrew an ad: the buttons that offer it follow
    // (the lobby's, through the later set).
    void adAvailabilityChanged();
    // The lobby's placements of the full-screen ads' content, once the lobby
    // is installed.
    void connectLobbyAds();
    // The teardown's first phase: the campaigns let go of the features made
    // with the record and of the root, and the ad's card stops watching the
    // network.
    void release() {
        m_lifetime.reset();
        if (campaigns) campaigns->release();
    }
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
        campaigns.reset();
        adNetwork.reset();
        ads.reset();
    }

    std::unique_ptr<ShellAds> ads;
    std::unique_ptr<ShellCampaigns> campaigns;
    // Null where the payment desk is (on a device, against a standalone
    // service without an HTTP port on loopback).
    std::unique_ptr<IncentiveAdPeer> adNetwork;

private:
    // The cross-promotion popups' services and the other game's popup's
    // (app/campaigns/CampaignsCrossPromotion.cpp).
    void fillCrossPromotionPopups(crm::CrossPromotionPopupServices& s,
                                  std::function<crm::CometCrossPromoPopUp::Services()>& comet, LobbyUpdates& lobby);
    // The other game's attribution link from the game data's settings ("" none).
    static std::string cometAttributionLink(const rt::XmlNode& settings);

    rt::Loop& m_loop;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    WiredNeighbours<CampaignsLaterNeighbours> m_later{CampaignsLaterNeighbours{}};
    // Last, so it goes first: no watch of a playing ad runs on a module
    // being destroyed.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
