// The session room's calls on tracking: its events.
#include "app/startup/SessionScreens.h"
#include "app/tracking/TrackingModule.h"

namespace bingo {

namespace {

class SessionTrackingOf final : public SessionTracking {
public:
    explicit SessionTrackingOf(TrackingModule& tracking) : m_tracking(tracking) {}
    // Through the module's track() rather than the facade: the event joins the run's list, and a
    // "SessionTrack" event with a string "step" is also timed once sessionTrack exists.
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }

private:
    TrackingModule& m_tracking;
};

} // namespace

std::shared_ptr<SessionTracking> sessionTracking(TrackingModule& tracking) {
    return std::make_shared<SessionTrackingOf>(tracking);
}

} // namespace bingo
