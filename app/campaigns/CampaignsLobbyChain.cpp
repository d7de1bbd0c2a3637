// The lobby chain's calls on the ads: the ad manager, the on-load
// interstitial and the web operator's game-load interstitial.
#include "app/campaigns/ShellAds.h"
#include "app/LateNeighbour.h"
#include "app/lobby/LobbyChainFeatures.h"

namespace bingo {

namespace {

class LateStepsAds final : public LobbyChainAds {
public:
    explicit LateStepsAds(LateNeighbour<ShellAds> ads) : m_ads(ads) {}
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

private:
    LateNeighbour<ShellAds> m_ads;
};

} // namespace

std::shared_ptr<LobbyChainAds> lobbyChainAds(const std::unique_ptr<ShellAds>& ads) {
    return std::make_shared<LateStepsAds>(LateNeighbour<ShellAds>::of(ads));
}

} // namespace bingo
