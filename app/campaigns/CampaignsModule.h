#pragma once
// The campaigns and ads as a feature of the game: the full-screen and
// device ads, which the module makes over the machine and the player's
// record it is handed when made, and the lobby's music its later set holds
// (app/campaigns/CampaignsLaterNeighbours.h); the page's rewarded ad and the
// lobby's ad placements; the campaigns (service, client, glue, popups); and
// the operator's incentive-ad network beside the service.
#include <functional>
#include <memory>
#include <string>

#include "app/ModuleLobbyNeighbours.h"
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
class PlatformModule;
class StartupModule;
class StoreModule;
class TrackingModule;
class TutorialModule;
struct BuildInputs;
struct ShellOptions;

// What the campaigns' side and the cross-promotion popups read beyond the
// modules: the lobby (its room entry, its next popup) and the main object's
// loading overlay ("campaigns module neighbours: <name>").
struct CampaignsModuleNames {
    static constexpr const char* kNeighbours = "campaigns module neighbours";
};
using CampaignsModuleNeighbours = ModuleLobbyNeighbours<CampaignsModuleNames>;

class CampaignsModule {
public:
    // Each module here is made before this one and outlives it; the lobby's
    // music, bound by the lobby's module, is read at each use.
    CampaignsModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup,
                    CampaignsModuleNeighbours neighbours);
    CampaignsModule(const CampaignsModule&) = delete;
    CampaignsModule& operator=(const CampaignsModule&) = delete;

    // The slots the modules made after this one bind when they are made.
    CampaignsLaterNeighbours& later() { return m_later; }

    // Beside the service, after the store's payment desk: the operator's
    // incentive-ad network where a page shows ads, over the embedded service
    // or a standalone one's HTTP port on loopback
    // (app/campaigns/CampaignsIncentiveAd.cpp).
    void createAdNetwork(const ShellOptions& options, const BuildInputs& in);
    // The full-screen ads: the operator interstitials' page calls, stores,
    // music and overlay; once.
    void createAds();
    // With the login and the HTTP client: the campaigns, over the run's
    // campaign file, the stage, tracking, the lobby it was made with (its
    // room entry and next popup) and its entry chain in the later set, the
    // economy, the offers and the tutorial made later and read through their
    // slots; the login's switches reach them
    // and the glue's offer hooks are filled (app/campaigns/CampaignsCreate.cpp).
    void createCampaigns(const ShellOptions& options, rt::Stage& stage, TrackingModule& tracking,
                         TutorialModule& tutorial, EconomyModule& economy, StoreModule& store);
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
                                  std::function<crm::CometCrossPromoPopUp::Services()>& comet);
    // The other game's attribution link from the game data's settings ("" none).
    static std::string cometAttributionLink(const rt::XmlNode& settings);

    rt::Loop& m_loop;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    WiredNeighbours<CampaignsModuleNeighbours> m_n;
    WiredNeighbours<CampaignsLaterNeighbours> m_later{CampaignsLaterNeighbours{}};
    // Last, so it goes first: no watch of a playing ad runs on a module
    // being destroyed.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
