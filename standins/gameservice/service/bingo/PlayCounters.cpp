#include "standins/gameservice/service/bingo/PlayCounters.h"

#include "standins/gameservice/service/bingo/RoomStatistics.h"

namespace gs {

namespace {

std::string playKey(const char* prefix, std::int64_t room) { return prefix + std::to_string(room); }

std::int64_t playCounter(Database& db, const std::string& userId, const char* prefix, std::int64_t room) {
    return roundCounter(db, userId, playKey(prefix, room));
}

void raisePlayCounter(Database& db, const std::string& userId, const char* prefix, std::int64_t room, std::int64_t by) {
    setRoundCounter(db, userId, playKey(prefix, room), playCounter(db, userId, prefix, room) + by);
}

constexpr int kUtcSunday = 0, kUtcSaturday = 6;

} // namespace

void countCardsPlayed(Database& db, const std::string& userId, std::int64_t room, std::int64_t cards) {
    if (cards > 0) raisePlayCounter(db, userId, "playCards_", room, cards);
}

void countConfirmedBingo(Database& db, const std::string& userId, std::int64_t room, std::int64_t nowMs) {
    raisePlayCounter(db, userId, "bingos_", room, 1);
    const int weekDay = weekDayOf(nowMs);
    if (weekDay == kUtcSaturday) raisePlayCounter(db, userId, "bingosSaturdays_", room, 1);
    if (weekDay == kUtcSunday) raisePlayCounter(db, userId, "bingosSundays_", room, 1);
}

void countRoundPowerUps(Database& db, const std::string& userId, const RoundOutcome& round) {
    if (roundCounter(db, userId, "lastRoomPlayed") != round.room)
        setRoundCounter(db, userId, playKey("consecutiveGamesWithPowerups_", round.room), 0);
    setRoundCounter(db, userId, playKey("lastGamePowerupsAmount_", round.room), round.powerUps);
}

bool powerUpStreakHolds(Database& db, const std::string& userId, std::int64_t room, std::int64_t atLeast,
                        std::int64_t rounds) {
    const std::string streak = playKey("consecutiveGamesWithPowerups_", room);
    const bool used = playCounter(db, userId, "lastGamePowerupsAmount_", room) >= atLeast;
    const std::int64_t now = used ? roundCounter(db, userId, streak) + 1 : 0;
    setRoundCounter(db, userId, streak, now);
    return now == rounds;
}

std::optional<bool> playedKindHolds(Database& db, const std::string& userId, const RoundOutcome& round,
                                    const std::string& kind, std::int64_t value) {
    const auto room = [&](const char* prefix) { return playCounter(db, userId, prefix, round.room); };
    if (kind == "PlayCards") return room("playCards_") >= value;
    if (kind == "AmountBingos") return room("bingos_") >= value;
    if (kind == "WinXBingosWeekend") return room("bingosSaturdays_") + room("bingosSundays_") >= value;
    if (kind == "UseXDifferentPowerUps") return round.powerUpKinds >= value;
    if (kind == "OpenGiftBoxes") return round.giftBoxes >= value;
    if (kind == "LevelUp") return round.level && *round.level >= value;
    // The player's last place is the round's last; its value plays no part.
    // The service judges the round before any extra balls, which a round
    // with a bingo of the player's never has.
    if (kind == "BingoInLastPlace") return !round.places.empty() && round.places.back() == round.winners;
    return std::nullopt;
}

} // namespace gs
