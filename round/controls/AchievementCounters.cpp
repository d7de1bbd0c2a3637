/*
 * Keeps play statistics for each room as named numbers in a store reached through callbacks; the
 * object holds no counts itself. Showing cards, ending a round and winning a bingo each update
 * their own counters, under keys made from a stem and the room id. Without a store getter values
 * read as 0, and without a setter writes are dropped. Days are counted from UTC midnight, and the
 * local offset matters just for the end of the month.
 */
#include "round/controls/AchievementCounters.h"

#include <chrono>

namespace bingo::round {

namespace {
constexpr long long kDay = 86400;

// Division rounds toward zero, so times before 1970 need a step back: -1 / 86400 is 0, but that
// second belongs to day -1.
std::chrono::sys_days utcDay(long long utcSeconds) {
    long long days = utcSeconds / kDay;
    if (utcSeconds % kDay < 0) --days;
    return std::chrono::sys_days{std::chrono::days{days}};
}
} // namespace

AchievementCounters::AchievementCounters(AchievementStore store, AchievementClock clock)
    : m_store(std::move(store)), m_clock(std::move(clock)) {}

// Two stems take the id without an underscore: "playRoomDays5", but "bingos_5". Changing either
// form would cut players off from the counts already stored.
std::string AchievementCounters::name(const std::string& stem, int roomId) {
    if (stem == "playRoomDays" || stem == "playRoomSaturdays") return stem + std::to_string(roomId);
    return stem + "_" + std::to_string(roomId);
}

// One day can give several stems: a Monday the 31st yields Mondays, Last5DaysM and First3DaysW.
std::vector<std::string> AchievementCounters::dayStems(long long utcSeconds, int localOffsetSeconds) {
    using namespace std::chrono;
    const sys_days day = utcDay(utcSeconds);
    const unsigned weekDay = weekday{day}.c_encoding(); // 0 Sunday .. 6 Saturday
    const year_month_day date{day};
    std::vector<std::string> out;
    if (weekDay == 6) out.push_back("Saturdays");
    if (weekDay == 0) out.push_back("Sundays");
    if (weekDay == 1) out.push_back("Mondays");
    // The month's last day at local midnight, read as a UTC day: a zone
    // ahead of UTC reaches it while UTC is still on the day before.
    const unsigned last = static_cast<unsigned>(year_month_day_last{date.year() / date.month() / std::chrono::last}.day());
    // In a month of 31 days the stem starts on the 26th, or on the 25th with a positive offset.
    const unsigned lastSeen = localOffsetSeconds > 0 ? last - 1 : last;
    if (static_cast<unsigned>(date.day()) + 5 >= lastSeen) out.push_back("Last5DaysM");
    if (weekDay >= 1 && weekDay <= 3) out.push_back("First3DaysW");
    return out;
}

long long AchievementCounters::get(const std::string& stem, int roomId) const {
    return m_store.get ? m_store.get(name(stem, roomId)) : 0;
}

void AchievementCounters::set(const std::string& stem, int roomId, long long value) {
    if (m_store.set) m_store.set(name(stem, roomId), value);
}

void AchievementCounters::cardsShown(int roomId, int cardsHeld, bool discoRoom) {
    add("playCards", roomId, cardsHeld);
    const long long now = m_clock.utcSeconds ? m_clock.utcSeconds() : 0;
    // The day is stored as the seconds of its UTC midnight, so later rounds on the same day
    // compare equal and don't count it again.
    const long long today = utcDay(now).time_since_epoch().count() * kDay;
    if (get("playedLastDay", roomId) != today) {
        add("playRoomDays", roomId, 1);
        const bool saturday = std::chrono::weekday{utcDay(now)}.c_encoding() == 6;
        if (discoRoom && saturday) add("playRoomSaturdays", roomId, 1);
    } else {
        set("playRoomDays", roomId, get("playRoomDays", roomId));
    }
    set("playedLastDay", roomId, today);
}

void AchievementCounters::roundEnded(int roomId, int cardsHeld, bool playerWon, int powerUpsUsed) {
    if (!playerWon) add("gamesWithoutBingo", roomId, 1);
    // lastRoomPlayed is one value for all rooms, so its key has no room id.
    const bool sameRoom = m_store.get && m_store.get("lastRoomPlayed") == roomId;
    if (cardsHeld == 4) {
        if (sameRoom && get("wasLastGame4Cards", roomId) != 0) {
            add("consecutiveGames4Cards", roomId, 1);
        } else {
            if (m_store.setFlag) m_store.setFlag(name("wasLastGame4Cards", roomId), true);
            set("consecutiveGames4Cards", roomId, 1);
        }
    }
    if (!sameRoom) set("consecutiveGamesWithPowerups", roomId, 0);
    set("lastGamePowerupsAmount", roomId, powerUpsUsed);
}

void AchievementCounters::bingo(int roomId, const RoundPowerUps& used) {
    add("bingos", roomId, 1);
    if (used.singleCover) add("bingosSingleDaub", roomId, 1);
    if (used.doubleCover) add("bingosDoubleDaub", roomId, 1);
    if (used.total == 0) add("bingosWithoutPowerUp", roomId, 1);
    if (used.extraBalls) add("bingosLottery", roomId, 1);
    const long long now = m_clock.utcSeconds ? m_clock.utcSeconds() : 0;
    const int offset = m_clock.localOffsetSeconds ? m_clock.localOffsetSeconds() : 0;
    for (const std::string& stem : dayStems(now, offset)) {
        add("bingos" + stem, roomId, 1);
        add("powerUps" + stem, roomId, used.total); // written even when it adds 0
    }
}

} // namespace bingo::round
