#pragma once
// The trackers the purchase and play flows still report to, which send
// nothing anywhere: the conversion of a player's first round in a classic
// room, the social network's deposit and power-up conversions, and the ad
// network's purchase amount. Their vendors' accounts, ids and endpoints are
// not carried by this client (no key or token is built in).
#include <cstddef>
#include <cstdint>
#include <string>

namespace tracking {

// The ad network's purchase tracker: one object, made on first use.
class AdParlorMgr {
public:
    static AdParlorMgr& singleton();
    // The amount in credit cents; nothing is sent, only counted.
    void trackEvent(int subId, bool realCost = true);
    // How many amounts this run reported, and their sum.
    int reports() const { return m_reports; }
    std::int64_t total() const { return m_total; }
    AdParlorMgr(const AdParlorMgr&) = delete;
    AdParlorMgr& operator=(const AdParlorMgr&) = delete;

private:
    AdParlorMgr() = default;
    int m_reports = 0;
    std::int64_t m_total = 0;
};

// The social network's conversions by key.
struct SocialClicks {
    static constexpr const char* FIRST_TIME_DEPOSIT = "d1";
    static constexpr const char* DEPOSIT_AMOUNT = "d2";
    static constexpr const char* USE_POWER_UP = "d3";
    // Sends nothing (false); the report is only counted by key.
    static bool track(const std::string& key, double value);
    // How many reports of the key this run made, and the last value.
    static int reports(const std::string& key);
    static double lastValue(const std::string& key);
};

// The conversion pixel of the first round in a classic room.
class LifeStreet {
public:
    static LifeStreet& instance();
    void trackEvent() const;
    LifeStreet(const LifeStreet&) = delete;
    LifeStreet& operator=(const LifeStreet&) = delete;

private:
    LifeStreet() = default;
};

// The offer wall's keys, which its buttons ask for (and discard): its app
// id, which is also its currency id (a 36-character GUID), and its secret
// key (20 letters and digits). They are settings of the machine, handed
// over at start-up; none is built in, and a value of another shape is
// refused, so the answer is then empty.
class TapjoyKey {
public:
    static constexpr std::size_t APP_ID_LENGTH = 36;
    static constexpr std::size_t SECRET_KEY_LENGTH = 20;
    // Keeps the settings for the run; false (and each refused one empty,
    // with one log line) when either is set but not of its shape.
    static bool configure(const std::string& appId, const std::string& secretKey);

    // The app id when the app-id or the currency-id flag is set, else the
    // secret key when its flag is set, else the app id.
    explicit TapjoyKey(bool appId, bool secretKey = false, bool currencyId = false);
    const std::string& value() const { return m_value; }

private:
    std::string m_value;
};

} // namespace tracking
