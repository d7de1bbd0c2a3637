// The guests' merges' calls on tracking: the once-a-day report, sent again
// for a web guest's fresh visit.
#include "app/startup/GuestMergeFeatures.h"
#include "app/tracking/TrackingModule.h"

namespace bingo {

namespace {

class GuestMergeTrackingOf final : public GuestMergeTracking {
public:
    explicit GuestMergeTrackingOf(TrackingModule& tracking) : m_tracking(tracking) {}
    void dailyUserReport() override { m_tracking.dailyUserReport(); }

private:
    TrackingModule& m_tracking;
};

} // namespace

std::shared_ptr<GuestMergeTracking> guestMergeTracking(TrackingModule& tracking) {
    return std::make_shared<GuestMergeTrackingOf>(tracking);
}

} // namespace bingo
