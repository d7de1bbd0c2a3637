// The lobby chain's calls on tracking: the once-a-day report and the
// lobby's page view.
#include "app/lobby/LobbyChainFeatures.h"
#include "app/tracking/TrackingModule.h"

namespace bingo {

namespace {

class LateStepsTracking final : public LobbyChainTracking {
public:
    explicit LateStepsTracking(TrackingModule& tracking) : m_tracking(tracking) {}
    void dailyUserReport() override { m_tracking.dailyUserReport(); }
    void trackPageView() override { m_tracking.trackPage("main_menu"); }

private:
    TrackingModule& m_tracking;
};

} // namespace

std::shared_ptr<LobbyChainTracking> lobbyChainTracking(TrackingModule& tracking) {
    return std::make_shared<LateStepsTracking>(tracking);
}

} // namespace bingo
