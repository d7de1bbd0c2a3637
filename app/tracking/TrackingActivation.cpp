// The activation's calls on tracking: the analytics session.
#include "app/startup/ActivationFeatures.h"
#include "app/tracking/TrackingModule.h"

namespace bingo {

namespace {

// Keeps the module, not its analytics pointer, so a call made before create() or after
// destroyOwners() finds a null facade and does nothing.
class ActivationTrackingOf final : public ActivationTracking {
public:
    explicit ActivationTrackingOf(TrackingModule& tracking) : m_tracking(tracking) {}
    void startSession() override {
        if (m_tracking.analytics) m_tracking.analytics->startSession();
    }
    void endSession() override {
        if (m_tracking.analytics) m_tracking.analytics->endSession();
    }

private:
    // A plain reference: the module has to outlive the shared object handed out below.
    TrackingModule& m_tracking;
};

} // namespace

std::shared_ptr<ActivationTracking> activationTracking(TrackingModule& tracking) {
    return std::make_shared<ActivationTrackingOf>(tracking);
}

} // namespace bingo
