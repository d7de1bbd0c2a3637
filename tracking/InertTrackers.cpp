#include "tracking/InertTrackers.h"

#include <map>
#include <utility>

namespace tracking {

namespace {
// Per key: the number of reports and the last value.
std::map<std::string, std::pair<int, double>>& clicks() {
    static std::map<std::string, std::pair<int, double>> tally;
    return tally;
}
} // namespace

AdParlorMgr& AdParlorMgr::singleton() {
    static AdParlorMgr tracker;
    return tracker;
}

void AdParlorMgr::trackEvent(int subId, bool) {
    ++m_reports;
    m_total += subId;
}

bool SocialClicks::track(const std::string& key, double value) {
    auto& entry = clicks()[key];
    ++entry.first;
    entry.second = value;
    return false;
}

int SocialClicks::reports(const std::string& key) {
    const auto it = clicks().find(key);
    return it == clicks().end() ? 0 : it->second.first;
}

double SocialClicks::lastValue(const std::string& key) {
    const auto it = clicks().find(key);
    return it == clicks().end() ? 0 : it->second.second;
}

LifeStreet& LifeStreet::instance() {
    static LifeStreet tracker;
    return tracker;
}

void LifeStreet::trackEvent() const {}

} // namespace tracking
