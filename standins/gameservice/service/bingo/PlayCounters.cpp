/*
 * Keeps per-player, per-room play counters in the database and judges quest kinds from them. The
 * count functions raise or set counters as cards, bingos and rounds happen; playedKindHolds reads
 * them back, or looks at the finished round alone, and compares with a wanted value. The two sides
 * share nothing but key texts, so a prefix must be spelt the same in both. A round has to be
 * counted before it is judged, or the judgement misses it.
 */
#include "standins/gameservice/service/bingo/PlayCounters.h"

#include <chrono>
#include <vector>

#include "standins/gameservice/service/bingo/RoomStatistics.h"

namespace gs {

namespace {

// The room number follows the prefix directly: "bingos_" and 12 give "bingos_12", while
// "playRoomDays", which has no underscore, gives "playRoomDays12". Counts are stored under these
// texts, so changing a prefix would leave the old counts behind.
std::string playKey(const char* prefix, std::int64_t room) { return prefix + std::to_string(room); }

std::int64_t playCounter(Database& db, const std::string& userId, const char* prefix, std::int64_t room) {
    return roundCounter(db, userId, playKey(prefix, room));
}

void raisePlayCounter(Database& db, const std::string& userId, const char* prefix, std::int64_t room, std::int64_t by) {
    setRoundCounter(db, userId, playKey(prefix, room), playCounter(db, userId, prefix, room) + by);
}

constexpr std::int64_t kDayMs = 86'400'000;

std::chrono::sys_days utcDayOf(std::int64_t nowMs) {
    std::int64_t days = nowMs / kDayMs;
    // Division rounds towards zero, so times before 1970 need a step down: -1 ms divides to day 0
    // but belongs to day -1.
    if (nowMs % kDayMs < 0) --days;
    return std::chrono::sys_days{std::chrono::days{days}};
}

// The groups of days that the moment belongs to, as the middle part of counter keys; they can
// overlap. A Monday the 10th gives "Mondays" and "First3DaysW", and a Thursday the 10th gives
// none.
std::vector<std::string> dayStemsOf(std::int64_t nowMs) {
    using namespace std::chrono;
    const sys_days day = utcDayOf(nowMs);
    const unsigned weekDay = weekday{day}.c_encoding(); // 0 Sunday .. 6 Saturday
    const year_month_day date{day};
    std::vector<std::string> stems;
    if (weekDay == 6) stems.push_back("Saturdays");
    if (weekDay == 0) stems.push_back("Sundays");
    if (weekDay == 1) stems.push_back("Mondays");
    // std::chrono::last is written in full because the variable being declared is itself named
    // last and hides the shorter name within its own initializer.
    const unsigned last = static_cast<unsigned>(year_month_day_last{date.year() / date.month() / std::chrono::last}.day());
    if (static_cast<unsigned>(date.day()) + 5 >= last) stems.push_back("Last5DaysM");
    if (weekDay >= 1 && weekDay <= 3) stems.push_back("First3DaysW");
    return stems;
}

} // namespace

void countCardsPlayed(Database& db, const std::string& userId, std::int64_t room, std::int64_t cards) {
    if (cards > 0) raisePlayCounter(db, userId, "playCards_", room, cards);
}

void countConfirmedBingo(Database& db, const std::string& userId, const ConfirmedBingo& bingo) {
    const std::int64_t room = bingo.room;
    raisePlayCounter(db, userId, "bingos_", room, 1);
    if (bingo.singleCover) raisePlayCounter(db, userId, "bingosSingleDaub_", room, 1);
    if (bingo.doubleCover) raisePlayCounter(db, userId, "bingosDoubleDaub_", room, 1);
    if (bingo.powerUps == 0) raisePlayCounter(db, userId, "bingosWithoutPowerUp_", room, 1);
    if (bingo.extraBalls) raisePlayCounter(db, userId, "bingosLottery_", room, 1);
    // A bingo on Monday the 10th with 2 power-ups adds 1 to bingosMondays_ and bingosFirst3DaysW_,
    // and 2 to powerUpsMondays_ and powerUpsFirst3DaysW_.
    for (const std::string& stem : dayStemsOf(bingo.nowMs)) {
        raisePlayCounter(db, userId, ("bingos" + stem + "_").c_str(), room, 1);
        raisePlayCounter(db, userId, ("powerUps" + stem + "_").c_str(), room, bingo.powerUps);
    }
}

void countRoomDayPlayed(Database& db, const std::string& userId, std::int64_t room, std::int64_t nowMs,
                        bool discoRoom) {
    // The day's stamp in seconds, as the client stores the start of its day.
    const std::int64_t today = utcDayOf(nowMs).time_since_epoch().count() * (kDayMs / 1000);
    // The stamp is kept per room, so each room played on a day counts that day once; later calls
    // on the same UTC day end here.
    if (playCounter(db, userId, "playedLastDay_", room) == today) return;
    raisePlayCounter(db, userId, "playRoomDays", room, 1);
    if (discoRoom && weekDayOf(nowMs) == 6) raisePlayCounter(db, userId, "playRoomSaturdays", room, 1);
    setRoundCounter(db, userId, playKey("playedLastDay_", room), today);
}

void countInstantWin(Database& db, const std::string& userId, std::int64_t room) {
    raisePlayCounter(db, userId, "instantWin_", room, 1);
}

void countRoundEnd(Database& db, const std::string& userId, const RoundOutcome& round) {
    if (round.places.empty()) raisePlayCounter(db, userId, "gamesWithoutBingo_", round.room, 1);
    // "lastRoomPlayed" is only read in this function and must still name the room of the round
    // before. If it were set to this round's room first, sameRoom would always be true and the
    // reset of the power-up streak below would never run.
    const bool sameRoom = roundCounter(db, userId, "lastRoomPlayed") == round.room;
    if (round.cards == 4) {
        if (sameRoom && playCounter(db, userId, "wasLastGame4Cards_", round.room) != 0) {
            raisePlayCounter(db, userId, "consecutiveGames4Cards_", round.room, 1);
        } else {
            setRoundCounter(db, userId, playKey("wasLastGame4Cards_", round.room), 1);
            setRoundCounter(db, userId, playKey("consecutiveGames4Cards_", round.room), 1);
        }
    }
    if (!sameRoom) setRoundCounter(db, userId, playKey("consecutiveGamesWithPowerups_", round.room), 0);
    // powerUpStreakHolds takes this round's amount from here, so it has to run after this
    // function.
    setRoundCounter(db, userId, playKey("lastGamePowerupsAmount_", round.room), round.powerUps);
}

// Counts the latest round into the streak as well as testing it, so it is not a plain query. The
// streak's key holds only the room: a second call for the same round, even with another `atLeast`,
// would advance it again.
bool powerUpStreakHolds(Database& db, const std::string& userId, std::int64_t room, std::int64_t atLeast,
                        std::int64_t rounds) {
    const std::string streak = playKey("consecutiveGamesWithPowerups_", room);
    const bool used = playCounter(db, userId, "lastGamePowerupsAmount_", room) >= atLeast;
    const std::int64_t now = used ? roundCounter(db, userId, streak) + 1 : 0;
    setRoundCounter(db, userId, streak, now);
    // Equality makes the streak hold only in the round that reaches the wanted length. With
    // atLeast 2 and rounds 2, amounts of 2, 3, 4 give streaks of 1, 2, 3 and hold on the second
    // round only; an amount of 1 sets the streak back to 0.
    return now == rounds;
}

// An empty result means that the kind is not judged here, which differs from false, a known kind
// not reached yet. Callers must test the optional and its value separately, since an optional
// holding false is itself true in a condition.
std::optional<bool> playedKindHolds(Database& db, const std::string& userId, const RoundOutcome& round,
                                    const std::string& kind, std::int64_t value) {
    const auto room = [&](const char* prefix) { return playCounter(db, userId, prefix, round.room); };
    if (kind == "PlayCards") return room("playCards_") >= value;
    if (kind == "AmountBingos") return room("bingos_") >= value;
    // No day is both a Saturday and a Sunday, so the sum counts no bingo twice: 3 and 2 reach a
    // value of 5.
    if (kind == "WinXBingosWeekend") return room("bingosSaturdays_") + room("bingosSundays_") >= value;
    if (kind == "WinXBingosMondays") return room("bingosMondays_") >= value;
    if (kind == "WinXBingosLast5DaysM") return room("bingosLast5DaysM_") >= value;
    if (kind == "WinXBingosFirst3DaysW") return room("bingosFirst3DaysW_") >= value;
    if (kind == "UseXPowerUpsWeekend") return room("powerUpsSaturdays_") + room("powerUpsSundays_") >= value;
    if (kind == "UseXPowerUpsMonday") return room("powerUpsMondays_") >= value;
    if (kind == "UseXPowerUpsLast5DaysM") return room("powerUpsLast5DaysM_") >= value;
    if (kind == "UseXPowerUpsFirst3DaysW") return room("powerUpsFirst3DaysW_") >= value;
    if (kind == "PlayRoomDays") return room("playRoomDays") >= value;
    if (kind == "PlayRoomSaturdays") return room("playRoomSaturdays") >= value;
    if (kind == "InstantWin") return room("instantWin_") >= value;
    if (kind == "BingoWithoutPowerUp") return room("bingosWithoutPowerUp_") >= value;
    if (kind == "WinXBingosSingleDaub") return room("bingosSingleDaub_") >= value;
    if (kind == "WinXBingosDoubleDaub") return room("bingosDoubleDaub_") >= value;
    if (kind == "WinXBingosLottery") return room("bingosLottery_") >= value;
    if (kind == "PlayXGamesNoBingo") return room("gamesWithoutBingo_") >= value;
    if (kind == "PlayXConsecutive4Cards") return room("consecutiveGames4Cards_") >= value;
    // This kind looks at the finished round alone; the stored counters play no part.
    if (kind == "UseAmountPowerUps") return round.powerUps >= value;
    // The balls called at the player's first confirmed bingo; a round
    // without one never holds, whatever the value.
    if (kind == "BingoBeforeBall") return round.ballsBeforeBingo > 0 && round.ballsBeforeBingo <= value;
    if (kind == "UseXDifferentPowerUps") return round.powerUpKinds >= value;
    if (kind == "OpenGiftBoxes") return round.giftBoxes >= value;
    // A round without a level gives false here, not an empty result.
    if (kind == "LevelUp") return round.level && *round.level >= value;
    // The player's last place is the round's last; its value plays no part.
    // The service judges the round before any extra balls, which a round
    // with a bingo of the player's never has.
    if (kind == "BingoInLastPlace") return !round.places.empty() && round.places.back() == round.winners;
    return std::nullopt;
}

} // namespace gs
