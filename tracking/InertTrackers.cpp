/*
 * Keeps conversion reports as in-memory tallies and holds the two offer wall settings. All of it
 * lives in function-local statics, made on first use and lost when the process ends.
 * TapjoyKey::configure has to run before a key is built, because the constructor copies the
 * setting.
 */
#include "tracking/InertTrackers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "runtime/core/DebugOut.h"

namespace tracking {

namespace {
// Per key: the number of reports and the last value.
std::map<std::string, std::pair<int, double>>& clicks() {
    static std::map<std::string, std::pair<int, double>> tally;
    return tally;
}

struct OfferWallSettings {
    std::string appId, secretKey;
};
OfferWallSettings& offerWall() {
    static OfferWallSettings settings;
    return settings;
}

// The cast matters because isxdigit is undefined for a negative char.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// 8-4-4-4-12 hexadecimal digits.
bool isGuid(const std::string& text) {
    if (text.size() != TapjoyKey::APP_ID_LENGTH) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes follow from the group lengths: 8, then 8 + 1 + 4 = 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isHex(text[i])) return false;
    }
    return true;
}

bool isSecretKey(const std::string& text) {
    return text.size() == TapjoyKey::SECRET_KEY_LENGTH &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}
} // namespace

AdParlorMgr& AdParlorMgr::singleton() {
    static AdParlorMgr tracker;
    return tracker;
}

// The flag is not read: amounts of 500 and 200 give 2 reports and a total of 700 either way.
void AdParlorMgr::trackEvent(int subId, bool) {
    ++m_reports;
    m_total += subId;
}

bool SocialClicks::track(const std::string& key, double value) {
    // The first report of a key creates its entry at zero; the readers below use find, so asking
    // about an unknown key adds none.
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

// The two settings are judged separately, so a refused one does not clear the other. An empty
// value is accepted as not set, and a refused one shows by differing from what was passed in.
bool TapjoyKey::configure(const std::string& appId, const std::string& secretKey) {
    OfferWallSettings& settings = offerWall();
    bool fine = true;
    settings.appId = appId.empty() || isGuid(appId) ? appId : std::string();
    if (settings.appId != appId) {
        rt::debugOut("offer wall: the app id setting is not a GUID; the offer wall has none");
        fine = false;
    }
    settings.secretKey = secretKey.empty() || isSecretKey(secretKey) ? secretKey : std::string();
    if (settings.secretKey != secretKey) {
        rt::debugOut("offer wall: the secret key setting is not 20 letters and digits; the offer wall has none");
        fine = false;
    }
    return fine;
}

// The secret key is chosen only when its flag is the sole one set; true, true gives the app id.
TapjoyKey::TapjoyKey(bool appId, bool secretKey, bool currencyId)
    : m_value(appId || currencyId || !secretKey ? offerWall().appId : offerWall().secretKey) {}

} // namespace tracking
