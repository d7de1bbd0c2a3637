// The basic tutorial's attribution pixels, through the analytics facade.
#include "app/LateNeighbour.h"
#include "app/tutorial/TutorialProviders.h"
#include "tracking/Analytics.h"

namespace bingo {

namespace {

class AttributionPixel final : public TutorialTracking {
public:
    explicit AttributionPixel(LateNeighbour<tracking::Analytics> analytics) : m_analytics(analytics) {}
    void pixel(const std::string& type) override {
        // Goes straight to the facade, so a pixel sent here does not appear in the module's
        // tracked list; with no facade it is dropped.
        if (tracking::Analytics* analytics = m_analytics.get()) analytics->track("attribution_pixel", {{"type", type}});
    }

private:
    LateNeighbour<tracking::Analytics> m_analytics;
};

} // namespace

// Takes the owning slot by reference, not the facade in it, so the facade may be made after the
// returned object.
std::shared_ptr<TutorialTracking> tutorialTracking(const std::unique_ptr<tracking::Analytics>& analytics) {
    return std::make_shared<AttributionPixel>(LateNeighbour<tracking::Analytics>::of(analytics));
}

} // namespace bingo
