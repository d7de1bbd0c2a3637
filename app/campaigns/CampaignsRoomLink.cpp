// The room link's side of the campaigns and the ads: the out-of-tickets
// campaign offer (held back per room), the round-over interstitial and the
// page's rewarded ad.
#include "app/LateNeighbour.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/room/RoomLinkModuleSide.h"
#include "app/campaigns/ShellAds.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/room/RoomLinkProviders.h"

namespace bingo {

namespace {

// Gives a room its way to the campaigns, the round-over interstitial and the rewarded ad, through
// two small adapters. This one looks its targets up on each call and skips the call when there is
// none. The other forwards straight to the campaigns' module.
class CampaignDoors final : public RoomLinkCampaigns {
public:
    CampaignDoors(LateNeighbour<ShellCampaigns> campaigns, LateNeighbour<ShellAds> ads)
        : m_campaigns(campaigns), m_ads(ads) {}
    // Asks a static function, so the limit is answered even while no campaigns exist.
    bool outOfTicketsLimited(int roomId) override { return ShellCampaigns::roomOfferLimited(roomId); }
    // The limit is not checked here: a caller that wants it respected asks outOfTicketsLimited
    // first.
    void showOutOfTicketsOffer() override {
        if (ShellCampaigns* campaigns = m_campaigns.get()) campaigns->showOutOfTicketsOffer();
    }
    void roundOverInterstitial() override {
        if (ShellAds* ads = m_ads.get()) ads->roundOverInterstitial();
    }

private:
    LateNeighbour<ShellCampaigns> m_campaigns;
    LateNeighbour<ShellAds> m_ads;
};

// Holds a plain reference with no empty case, so the module must outlive every holder of this
// object.
class RewardedAd final : public RoomLinkAd {
public:
    explicit RewardedAd(CampaignsModule& campaigns) : m_campaigns(campaigns) {}
    void showIncentiveAd() override { m_campaigns.showIncentiveAd(); }

private:
    CampaignsModule& m_campaigns;
};

} // namespace

std::shared_ptr<RoomLinkAd> roomLinkAd(CampaignsModule& campaigns) { return std::make_shared<RewardedAd>(campaigns); }

std::shared_ptr<RoomLinkCampaigns> roomLinkCampaigns(const std::unique_ptr<ShellCampaigns>& campaigns,
                                                     const std::unique_ptr<ShellAds>& ads) {
    // Slots are passed, not the objects in them, so ads or campaigns made later are still found.
    return std::make_shared<CampaignDoors>(LateNeighbour<ShellCampaigns>::of(campaigns), LateNeighbour<ShellAds>::of(ads));
}

} // namespace bingo
