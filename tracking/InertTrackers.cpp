#include "tracking/InertTrackers.h"

namespace tracking {

AdParlorMgr& AdParlorMgr::singleton() {
    static AdParlorMgr tracker;
    return tracker;
}

void AdParlorMgr::trackEvent(int, bool) const {}

bool SocialClicks::track(const std::string&, double) { return false; }

LifeStreet& LifeStreet::instance() {
    static LifeStreet tracker;
    return tracker;
}

void LifeStreet::trackEvent() const {}

} // namespace tracking
