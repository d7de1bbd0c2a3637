#pragma once
// The store side as a feature of the game: the offers (made before the store
// that sells them), the store and its purchases, and the embedded service's
// payment page provider (null on a device or against a standalone service).
// The module is handed the features made before it when it is made; the
// economy's later set gets the offers' slot from it then, and the modules
// made after it (the bonuses, the special rooms, the lobby) bind their slots of its own
// later set (app/store/StoreLaterNeighbours.h).
#include <memory>
#include <string>

#include "app/WiredNeighbours.h"
#include "app/store/PaymentDesk.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "app/store/StoreLaterNeighbours.h"
#include "runtime/core/Lifetime.h"

namespace rt {
class Loop;
class Stage;
} // namespace rt

namespace bingo {

class CampaignsModule;
class EconomyModule;
class PlatformModule;
class RoomModule;
class ShellProfile;
class ShellSummary;
class SocialModule;
class StartupModule;
class TrackingModule;
class TutorialModule;

class StoreModule {
public:
    // What the store names the products and the portal by.
    struct Names {
        // The store identifier and a dot: the prefix of the store's product ids.
        std::string productPrefix;
        std::string portalSiteId;
    };

    // Every module here is made before this one and outlives it; the stage
    // (made by the start-up's steps), the summary and the profile (made
    // after the store, in the record's step) and the lobby's module (made
    // last) are read through their slots, the main object's loading overlay
    // at each use.
    StoreModule(rt::Loop& loop, Names names, PlatformModule& platform, StartupModule& startup,
                TrackingModule& tracking, CampaignsModule& campaigns, TutorialModule& tutorial, RoomModule& room,
                EconomyModule& economy, SocialModule& social, const std::shared_ptr<rt::Stage>& stage,
                const std::unique_ptr<ShellSummary>& summary, const std::unique_ptr<ShellProfile>& profile,
                LateLobby lobby, std::shared_ptr<LoadingOverlayNeighbour> overlay);
    StoreModule(const StoreModule&) = delete;
    StoreModule& operator=(const StoreModule&) = delete;

    // The slots the modules made after this one bind when they are made.
    StoreLaterNeighbours& later() { return m_later; }

    // Beside the service, before the sound: the embedded service's payment
    // page provider, which the platform's pay dialog asks (none on a device or
    // against a standalone service; app/store/StoreModule.cpp).
    void createPaymentDesk();
    // Over the economy, before the store that sells them: the offers, once,
    // with their side over the lobby, the ad network, the session room and
    // tracking; the lobby spares a recent spender the operator's
    // interstitial from then on.
    void createOffers();
    // Right after the offers: the store, once, its prices asked. Its side
    // over the lobby's screens is made here (app/store/StoreModuleSide.h).
    void createStore();
    // The chat's smiley shop and its no-coins popup in the store, once the
    // store and the chat's smileys are made.
    void connectSmileyShop();
    // The teardown's first phase: the store, then the offers it sells, let
    // go of their neighbours.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<ShellOffers> offers;
    std::unique_ptr<ShellStore> store;
    std::unique_ptr<PaymentDesk> paymentDesk;

private:
    rt::Loop& m_loop;
    Names m_names;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    CampaignsModule& m_campaigns;
    TutorialModule& m_tutorial;
    RoomModule& m_room;
    EconomyModule& m_economy;
    SocialModule& m_social;
    const std::shared_ptr<rt::Stage>& m_stage;
    const std::unique_ptr<ShellSummary>& m_summary;
    const std::unique_ptr<ShellProfile>& m_profile;
    WiredNeighbours<StoreLaterNeighbours> m_later{StoreLaterNeighbours{}};
    // Last, so it goes first: no ad placement answers a module half gone
    // (reset when the module lets go).
    rt::Lifetime m_lifetime;
};


} // namespace bingo
