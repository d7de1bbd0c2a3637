// The platform's content requests of a device, shown on its ads SDK once
// the ads are made.
#include "app/LateNeighbour.h"
#include "app/campaigns/ShellAds.h"
#include "app/platform/PlatformNeighbours.h"

namespace bingo {

namespace {

class ContentAds final : public PlatformContentAds {
public:
    explicit ContentAds(LateNeighbour<ShellAds> ads) : m_ads(ads) {}
    void showContent(const std::string& placement) override {
        if (ShellAds* ads = m_ads.get()) ads->showContent(placement);
    }

private:
    LateNeighbour<ShellAds> m_ads;
};

} // namespace

std::shared_ptr<PlatformContentAds> platformContentAds(const std::unique_ptr<ShellAds>& ads) {
    return std::make_shared<ContentAds>(LateNeighbour<ShellAds>::of(ads));
}

} // namespace bingo
