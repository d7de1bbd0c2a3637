/*
 * Keeps achievement counters per room in one JSON object of the save and answers the calendar
 * questions that some conditions ask. Counts are read through raw, which turns whatever is stored
 * into a whole number, and written through store, which saves at once. The counters of consecutive
 * games depend on the last room played, so summaryCredited compares that room before replacing it.
 * Dates are worked out from the clock given to the constructor, with days cut at multiples of
 * 86400 seconds.
 */
#include "economy/collections/Achievements.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/time/TimeStamp.h"

namespace eco {

namespace {
Achievements* s_instance = nullptr;

constexpr double kDay = 86400.0;

struct CivilDate {
    std::int64_t year;
    unsigned month, day;
};

// The proleptic Gregorian date of a count of days since 1970-01-01.
CivilDate civilFromDays(std::int64_t z) {
    // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last and
    // does not disturb the month arithmetic.
    z += 719468;
    // An era is 400 years, or 146097 days. Subtracting 146096 first makes the division round down
    // for negative days too.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year of the era, 0
    // to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and each five of them span 153 days; 10 and 11 are January and
    // February.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year. Day 0 gives era 4, year 369 of it and
    // month 10, hence 1600 + 369 + 1 = 1970, January 1.
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
unsigned daysInMonth(std::int64_t year, unsigned month) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Rounds down and not toward zero, so one second before 1970 falls on day -1 and not on day 0.
std::int64_t daysOf(double unixSeconds) { return static_cast<std::int64_t>(std::floor(unixSeconds / kDay)); }

} // namespace

const std::vector<std::string>& Achievements::conditionKinds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> kinds{
        "1Place",
        "InstantWin",
        "BingoBeforeBall",
        "EarnXP",
        "EarnCoins",
        "UseAmountPowerUps",
        "AmountBingos",
        "OpenGiftBoxes",
        "PlayCards",
        "LevelUp",
        "BingosInOneRound",
        "BingosCenter",
        "PlayRoomDays",
        "PlayRoomSaturdays",
        "BingosCorner",
        "BingosB",
        "BingosI",
        "BingosN",
        "BingosG",
        "BingosO",
        "BingosHorizontal",
        "BingosThunder",
        "WinXBingosWeekend",
        "WinXBingosMondays",
        "WinXBingosLast5DaysM",
        "WinXBingosFirst3DaysW",
        "UseXPowerUpsWeekend",
        "UseXPowerUpsMonday",
        "UseXPowerUpsLast5DaysM",
        "UseXPowerUpsFirst3DaysW",
        "BingoInLastPlace",
        "BingoWithoutPowerUp",
        "UseXDifferentPowerUps",
        "WinXBingosDoubleDaub",
        "WinXBingosSingleDaub",
        "WinXBingosLottery",
        "PlayXGamesNoBingo",
        "PlayXConsecutive4Cards",
        "GatherCoins",
        "GatherExperience",
        "JoinedCUseXPowerUps",
        "JoinedCGatherXCoins",
        "JoinedCGatherXExperience",
        "JoinedCInXConsecutiveGames",
        "JoinedCEarnBingoInBetweenXPlace",
        "JoinedCAndXPlace",
    };
    return kinds;
}

AchievementClock AchievementClock::standard() {
    return {[] { return fw::TimeStamp::utcTime(); }, [] { return fw::TimeStamp::todayTime(); }};
}

Achievements::Achievements(svc::Save& save, AchievementClock clock) : m_save(save), m_clock(std::move(clock)) {
    // Checked once here because the date methods call both without a test. Throwing before
    // s_instance is set leaves no pointer to an object that was never finished.
    if (!m_clock.nowSeconds || !m_clock.todayStamp)
        throw std::logic_error("Achievements needs both clock functions");
    s_instance = this;
}

Achievements::~Achievements() {
    if (s_instance == this) s_instance = nullptr;
}

Achievements* Achievements::i() { return s_instance; }

nlohmann::json& Achievements::achievementsObj() {
    nlohmann::json& obj = m_save.getAttribute("achievements", nlohmann::json::object());
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

std::string Achievements::key(const std::string& prefix, std::int32_t room) {
    // The last room played is one value for the whole player, so its key carries no room number.
    if (prefix == LAST_ROOM_PLAYED) return prefix;
    return prefix + std::to_string(room);
}

std::int64_t Achievements::raw(const std::string& k) {
    nlohmann::json& v = svc::Save::getAttributeFromObject(achievementsObj(), k, 0);
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (!v.is_number()) return 0;
    const double d = v.get<double>();
    // Has to come before the clamp, which would let a NaN through to the integer cast.
    if (!std::isfinite(d)) return 0;
    // Within 9.0e15 a double still holds every whole number exactly, and the cast cannot overflow.
    return static_cast<std::int64_t>(std::clamp(d, -9.0e15, 9.0e15));
}

void Achievements::store(const std::string& k, nlohmann::json value) {
    achievementsObj()[k] = std::move(value);
    m_save.save();
}

std::uint32_t Achievements::get(const std::string& prefix, std::int32_t room) {
    const std::int64_t v = raw(key(prefix, room));
    // A total may be below 0, since add takes negative amounts; it reads as 0 here. add works on
    // the raw value, so -3 plus 5 becomes 2.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::uint32_t>::max()));
}

void Achievements::add(const std::string& prefix, std::int32_t room, std::int64_t amount) {
    const std::string k = key(prefix, room);
    store(k, raw(k) + amount);
}

void Achievements::set(const std::string& prefix, std::int32_t room, std::int64_t value) { store(key(prefix, room), value); }

bool Achievements::getWasLastGame4Cards(std::int32_t room) {
    nlohmann::json& v = svc::Save::getAttributeFromObject(achievementsObj(), key(WAS_LAST_GAME_4_CARDS, room), false);
    // A number is accepted as well, with anything but 0 as true.
    return v.is_boolean() ? v.get<bool>() : (v.is_number() && v.get<double>() != 0);
}

void Achievements::saveWasLastGame4Cards(std::int32_t room, bool status) { store(key(WAS_LAST_GAME_4_CARDS, room), status); }

// Gives 0 when no room has been stored yet.
std::int32_t Achievements::getLastRoomPlayed() { return static_cast<std::int32_t>(get(LAST_ROOM_PLAYED, 0)); }

void Achievements::saveLastRoomPlayed(std::int32_t room) { store(LAST_ROOM_PLAYED, room); }

void Achievements::savePlayedLastDay(std::int32_t room) {
    set(PLAYED_LAST_DAY, room, static_cast<std::int64_t>(m_clock.todayStamp()));
}

void Achievements::saveConsecutiveGames4Cards(std::int32_t room, bool reset) {
    if (reset)
        set(CONSECUTIVE_GAMES_4_CARDS, room, 1);
    else
        add(CONSECUTIVE_GAMES_4_CARDS, room);
}

void Achievements::saveConsecutiveGamesWithPowerups(std::int32_t room, bool reset) {
    if (reset)
        set(CONSECUTIVE_GAMES_WITH_POWERUPS, room, 0);
    else
        add(CONSECUTIVE_GAMES_WITH_POWERUPS, room);
}

void Achievements::saveConsecutiveGamesCoinsGained(std::int32_t room, std::int64_t value) {
    // -1 is a marker that continues the run, so it cannot be stored as a count. Other values
    // replace the count.
    if (value == -1)
        add(CONSECUTIVE_GAMES_COINS_GAINED, room);
    else
        set(CONSECUTIVE_GAMES_COINS_GAINED, room, value);
}

void Achievements::saveConsecutiveGamesExperienceGained(std::int32_t room, std::int64_t value) {
    if (value == -1)
        add(CONSECUTIVE_GAMES_EXPERIENCE_GAINED, room);
    else
        set(CONSECUTIVE_GAMES_EXPERIENCE_GAINED, room, value);
}

void Achievements::saveConsecutiveCoinsGained(std::int32_t room, std::int64_t value, bool reset) {
    // A reset stores this game's coins and not 0: after 40, a game with 25 makes 65, or 25 with
    // reset.
    if (reset)
        set(CONSECUTIVE_COINS_GAINED, room, value);
    else
        add(CONSECUTIVE_COINS_GAINED, room, value);
}

void Achievements::saveConsecutiveExperienceGained(std::int32_t room, std::int64_t value, bool reset) {
    if (reset)
        set(CONSECUTIVE_EXPERIENCE_GAINED, room, value);
    else
        add(CONSECUTIVE_EXPERIENCE_GAINED, room, value);
}

int Achievements::weekday() const {
    // Day 0 was a Thursday, so adding 4 makes Sunday 0 and Saturday 6. The second remainder serves
    // days before 1970: day -5 gives -1, then 6, a Saturday.
    return static_cast<int>(((daysOf(m_clock.nowSeconds()) + 4) % 7 + 7) % 7);
}

bool Achievements::inLastDaysOfMonth(double unixSeconds) {
    const CivilDate d = civilFromDays(daysOf(unixSeconds));
    // True from five days before the month's last day: from the 26th when it has 31 days, from the
    // 23rd in a February of 28.
    return d.day + 5 >= daysInMonth(d.year, d.month);
}

bool Achievements::inLastDaysOfMonth() const { return inLastDaysOfMonth(m_clock.nowSeconds()); }

void Achievements::summaryCredited(std::int32_t room, std::int64_t coins, std::int64_t xp) {
    // Must be read before saveLastRoomPlayed below, or each game would seem to continue a run.
    // After 40 and 25 coins in room 3, a game in room 5 with 10 starts a run of 10; room 3 keeps
    // its 65 until it is played again, then starts over.
    if (getLastRoomPlayed() == room) {
        saveConsecutiveGamesCoinsGained(room);
        saveConsecutiveGamesExperienceGained(room);
        saveConsecutiveCoinsGained(room, coins);
        saveConsecutiveExperienceGained(room, xp);
    } else {
        saveConsecutiveGamesCoinsGained(room, 1);
        saveConsecutiveGamesExperienceGained(room, 1);
        saveConsecutiveCoinsGained(room, coins, true);
        saveConsecutiveExperienceGained(room, xp, true);
    }
    saveLastRoomPlayed(room);
    // These totals grow whichever room came before. With them, one call makes seven stores, each
    // with its own save.
    add(COINS_GAINED, room, coins);
    add(EXPERIENCE_GAINED, room, xp);
}

} // namespace eco
