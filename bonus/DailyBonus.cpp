/*
 * Decides whether a daily gift is due and which tier the team mates earn, from numbers kept in the
 * bonus record. A stamp is written to the record and the launch mirror together, and the mirror is
 * consulted when the record gives 0. Tiers take two steps: saveActiveTeamMates() counts and
 * stores, then receivedBonus() and nextBonus() work from the stored count, so a fresh result needs
 * that save first.
 */
#include "bonus/DailyBonus.h"

#include <cmath>

#include "bonus/WeeklyBonus.h"
#include "framework/dev/Dev.h"
#include "runtime/data/WholeAttribute.h"
#include "runtime/store/LocalStore.h"
#include "service/Save.h"
#include "service/StoredCounter.h"

namespace bonus {

namespace {

std::int32_t tierAttribute(const rt::XmlNode& node, const char* name) {
    if (const auto value = rt::wholeAttribute(node, name)) return *value;
    fw::Dev::log(std::string("game data: dailyBonus tier's ") + name + " \"" + node.attribute(name) +
                 "\" is not a whole number; taken as 0");
    return 0;
}

std::int32_t toCount(double value) {
    // NaN and infinities become 0, and the clamp comes before the cast because casting a double
    // outside the int32 range is undefined. 2.9 gives 2, and 1e12 gives INT32_MAX.
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

} // namespace

std::vector<DailyTier> readDailyTiers(const rt::XmlNode& dailyBonus) {
    std::vector<DailyTier> tiers;
    // Without the element there are no tiers, and the tier lookups then return nullopt.
    if (!dailyBonus) return tiers;
    for (const rt::XmlNode& child : dailyBonus.children("bonus"))
        tiers.push_back({tierAttribute(child, "teamMates"), tierAttribute(child, "tickets")});
    return tiers;
}

// Keeps references to the save and the weekly store, so both must outlive this object.
DailyBonus::DailyBonus(svc::Save& save, const WeeklyBonus& weekly, DailyContext context)
    : m_record(save), m_weekly(weekly), m_ctx(std::move(context)) {}

double DailyBonus::stampSeconds(double stored) {
    if (!std::isfinite(stored)) return 0;
    // Ten digits of seconds reach the year 2286; more is a time in milliseconds.
    if (std::abs(stored) >= 1e10) return std::trunc(stored / 1000);
    return stored;
}

double DailyBonus::stamp(const char* key, bool waitForLoad) {
    double value = m_record.number(key, 0);
    // 0 stands for "no stamp". With `waitForLoad` the mirror is left alone until the save reports
    // loaded data; the bonus stamp waits this way, the spin stamp does not. A value found in the
    // mirror is returned but not copied into the record.
    if (value == 0 && m_ctx.launch && (!waitForLoad || m_record.store().loadedData())) {
        const nlohmann::json mirrored = m_ctx.launch->get(key, 0);
        if (mirrored.is_number()) value = mirrored.get<double>();
    }
    return stampSeconds(value);
}

void DailyBonus::writeStamp(const char* key, double value) {
    m_record.set(key, value);
    if (m_ctx.launch) m_ctx.launch->set(key, value);
    m_record.save();
}

// Both copies have to go: with the record's stamp alone removed, stamp() would read 0 and bring
// the old time back from the mirror.
void DailyBonus::removeStamp(const char* key) {
    m_record.remove(key);
    if (m_ctx.launch) m_ctx.launch->remove(key);
    m_record.save();
}

// The wait is 23 hours from the stamp, not a calendar day: taken at 10:00, the gift is due again
// at 09:00 the next day. A stamp later than now also counts as received, since the difference is
// negative.
bool DailyBonus::receivedToday(double s) const { return s > 0 && now() - s < BONUS_TIME; }

double DailyBonus::lastReceivedBonus() { return stamp("lastReceivedDailyBonus", true); }
void DailyBonus::saveLastReceivedBonus() { writeStamp("lastReceivedDailyBonus", std::round(now())); }
void DailyBonus::deleteLastReceivedBonus() { removeStamp("lastReceivedDailyBonus"); }
bool DailyBonus::hasReceivedTodayBonus() { return receivedToday(lastReceivedBonus()); }
// Goes negative once the bonus is due; with no stamp it is 82800 minus now.
double DailyBonus::timeToNextBonus() { return lastReceivedBonus() + BONUS_TIME - now(); }

double DailyBonus::lastReceivedSpin() { return stamp("lastReceivedSpin", false); }
void DailyBonus::saveLastReceivedSpin() { writeStamp("lastReceivedSpin", std::round(now())); }
void DailyBonus::startDailyClocks() {
    saveLastReceivedSpin();
    saveLastReceivedBonus();
}
// 86175 is more than the 82800 of BONUS_TIME, so hasReceivedTodaySpin() turns false straight away.
void DailyBonus::deduct24LastReceivedSpin() { writeStamp("lastReceivedSpin", std::round(now() - DEDUCT_24_SECONDS)); }
void DailyBonus::deleteLastReceivedSpin() { removeStamp("lastReceivedSpin"); }
bool DailyBonus::hasReceivedTodaySpin() { return receivedToday(lastReceivedSpin()); }

double DailyBonus::last90MinTickets() { return m_record.number("last90MinTickets", 0); }
void DailyBonus::saveLast90MinTickets() {
    m_record.set("last90MinTickets", std::round(now()));
    m_record.save();
}
void DailyBonus::deleteLast90MinTickets() {
    m_record.remove("last90MinTickets");
    m_record.save();
}

std::int32_t DailyBonus::activeTeamMates() {
    // The player's own play as the service knows it once told, as its
    // friends' is; its own record's until then.
    const auto told = m_weekly.serviceWeek();
    // peek() keeps the count from storing a default for "weeklyTime" in the shared record. A time
    // of 0 means no play and is left out before the seven-day test, for the player and for friends
    // alike.
    const double own = told ? told->weeklyTime : m_record.peek("weeklyTime");
    std::int32_t count = own != 0 && m_weekly.isInXDays(own) ? 1 : 0;
    for (const FriendWeek& f : m_weekly.friends())
        if (f.weeklyTime != 0 && m_weekly.isInXDays(f.weeklyTime)) ++count;
    return count;
}

void DailyBonus::saveActiveTeamMates() {
    m_record.set("activeTeamMates", activeTeamMates());
    m_record.save();
}

std::int32_t DailyBonus::getActiveTeamMates() { return toCount(m_record.peek("activeTeamMates")); }

std::optional<DailyTier> DailyBonus::receivedBonus() {
    // Uses the saved count, which reads as 0 when absent, so a tier asking for 0 team mates is
    // then still held. Between tiers asking for the same number, the later one wins.
    const std::int32_t have = getActiveTeamMates();
    std::optional<DailyTier> held;
    for (const DailyTier& tier : m_ctx.tiers)
        if (have >= tier.teamMates && (!held || tier.teamMates >= held->teamMates)) held = tier;
    return held;
}

std::optional<DailyTier> DailyBonus::maxBonus() const {
    std::optional<DailyTier> held;
    for (const DailyTier& tier : m_ctx.tiers)
        if (!held || tier.teamMates >= held->teamMates) held = tier;
    return held;
}

std::optional<DailyTier> DailyBonus::nextBonus() {
    const std::optional<DailyTier> received = receivedBonus();
    // With no tier earned, the goal is the first one in document order.
    if (!received) return m_ctx.tiers.empty() ? std::nullopt : std::optional<DailyTier>(m_ctx.tiers.front());
    // Takes the first tier above the held one, so the tiers need to be listed in rising order for
    // it to be the nearest. With tiers at 1, 3 and 5, holding 3 gives 5, and holding 5 falls
    // through to maxBonus(), which is 5 again.
    for (const DailyTier& tier : m_ctx.tiers)
        if (tier.teamMates > received->teamMates) return tier;
    return maxBonus();
}

bool DailyBonus::firstTimeSpin() {
    nlohmann::json& value = svc::Save::getAttributeFromObject(m_record.object(), "firstTimeSpin", false);
    return value.is_boolean() && value.get<bool>();
}

void DailyBonus::setFirstTimeSpin(bool on) {
    m_record.set("firstTimeSpin", on);
    m_record.save();
}

double DailyBonus::todayTime() { return m_record.number("todayTime", 0); }

void DailyBonus::setTodayTime(double day) {
    m_record.set("todayTime", day);
    m_record.save();
}

std::int32_t DailyBonus::counter(const char* key) {
    // Counters are kept in a stored form that counterValue() undoes, so the default for an absent
    // key is given in that form too. Reading or writing these keys without the conversion would
    // give wrong counts.
    return toCount(static_cast<double>(svc::counterValue(m_record.number(key, static_cast<double>(svc::kStoredCounterBias)))));
}

void DailyBonus::setCounter(const char* key, std::int32_t count) {
    m_record.set(key, svc::storedCounter(count));
    m_record.save();
}

std::int32_t DailyBonus::extraSpinMb() { return counter("extraSpinMb"); }
void DailyBonus::setExtraSpinMb(std::int32_t count) { setCounter("extraSpinMb", count); }
std::int32_t DailyBonus::extraSpinPremium() { return counter("extraSpinPremium"); }
void DailyBonus::setExtraSpinPremium(std::int32_t count) { setCounter("extraSpinPremium", count); }
std::int32_t DailyBonus::paidSpins() { return counter("paidSpins"); }
void DailyBonus::setPaidSpins(std::int32_t count) { setCounter("paidSpins", count); }

} // namespace bonus
