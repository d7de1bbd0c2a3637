// The lobby chain's calls on the campaigns: the ad manager, the on-load
// interstitial, the web operator's game-load interstitial, and the
// campaigns' glue told of the application's focus.
#include "app/LateNeighbour.h"
#include "app/campaigns/ShellAds.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/lobby/LobbyChainFeatures.h"

namespace bingo {

namespace {

// Adapts the ads and the campaigns to the calls the lobby chain makes. Both are held as late
// neighbours and looked up again on each call, so the chain can be given this object before either
// exists. A call that finds its slot empty does nothing.
class LateStepsCampaigns final : public LobbyChainCampaigns {
public:
    LateStepsCampaigns(LateNeighbour<ShellAds> ads, LateNeighbour<ShellCampaigns> campaigns)
        : m_ads(ads), m_campaigns(campaigns) {}
    // The result says whether there were ads to call, not whether their set-up succeeded: false
    // means the slot was empty and nothing was started.
    bool initAds() override {
        ShellAds* ads = m_ads.get();
        if (ads) ads->initAds();
        return ads != nullptr;
    }
    bool createOnLoadInterstitial() override {
        ShellAds* ads = m_ads.get();
        if (ads) ads->createOnLoadInterstitial();
        return ads != nullptr;
    }
    void gameLoad() override {
        if (ShellAds* ads = m_ads.get()) ads->gameLoad();
    }
    // Focus changes go to the glue of the campaigns, not to the ads.
    void appActivated() override {
        if (ShellCampaigns* campaigns = m_campaigns.get()) campaigns->glue().handleActivate();
    }
    void appDeactivated() override {
        if (ShellCampaigns* campaigns = m_campaigns.get()) campaigns->glue().handleDeactivate();
    }

private:
    LateNeighbour<ShellAds> m_ads;
    LateNeighbour<ShellCampaigns> m_campaigns;
};

} // namespace

std::shared_ptr<LobbyChainCampaigns> lobbyChainCampaigns(const std::unique_ptr<ShellAds>& ads,
                                                         const std::unique_ptr<ShellCampaigns>& campaigns) {
    // Built from the owners' slots, so both unique_ptrs must outlive the returned object.
    return std::make_shared<LateStepsCampaigns>(LateNeighbour<ShellAds>::of(ads),
                                                LateNeighbour<ShellCampaigns>::of(campaigns));
}

} // namespace bingo
