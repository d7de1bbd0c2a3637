#pragma once
// The summary's counters of what the service saw a player's rounds play,
// kept beside the coins and experience of RoundConditions in its table and
// under the client's key names: the cards a round played, the bingos the
// service confirmed (by their days on its UTC clock, and by the covers,
// extra balls or lack of power-ups behind them), the rounds without a bingo
// and the streaks of four-card rounds, and the power-ups a round used. Each
// rises at the event the service records, so a client's word on any of them
// gives no item.
#include <cstdint>
#include <optional>
#include <string>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace gs {

// "playCards_<room>" rises by the cards the player's round played.
void countCardsPlayed(Database& db, const std::string& userId, std::int64_t room, std::int64_t cards);

// A bingo the service confirmed, in the round or on its extra balls.
struct ConfirmedBingo {
    std::int64_t room = 0;
    std::int64_t nowMs = 0;
    std::int64_t powerUps = 0; // the power-ups the round had used by then
    bool singleCover = false;  // "single_cover" among them
    bool doubleCover = false;  // "double_cover" among them
    bool extraBalls = false;   // won on the extra balls the player bought
};

// "bingos_<room>"; "bingosSingleDaub_", "bingosDoubleDaub_",
// "bingosWithoutPowerUp_" and "bingosLottery_" when the round's covers, its
// lack of power-ups or its bought extra balls stand behind it; and for each
// of the moment's day stems "bingos<stem>_<room>" by 1 and
// "powerUps<stem>_<room>" by the power-ups. The stems follow the UTC clock:
// "Saturdays", "Sundays", "Mondays", "Last5DaysM" (the month's last six
// days, from its last day less five) and "First3DaysW" (Monday to
// Wednesday).
void countConfirmedBingo(Database& db, const std::string& userId, const ConfirmedBingo& bingo);

// Cards dealt to the player for a round: the first round of a UTC day in
// the room raises "playRoomDays<room>", and in the disco room on a
// Saturday "playRoomSaturdays<room>" too; "playedLastDay_<room>" keeps the
// day's stamp (its start, in seconds).
void countRoomDayPlayed(Database& db, const std::string& userId, std::int64_t room, std::int64_t nowMs,
                        bool discoRoom);

// A daub of the cell an instant-win result named: "instantWin_<room>".
void countInstantWin(Database& db, const std::string& userId, std::int64_t room);

// The end of a round with cards outside the jewel room, before the
// summary's counters (countRound, which moves "lastRoomPlayed"): a round
// without a place among the winners raises "gamesWithoutBingo_<room>"; a
// round of four cards raises the streak "consecutiveGames4Cards_<room>"
// when the room was played last and its "wasLastGame4Cards_<room>" is set,
// else starts it at 1 and sets the mark (which nothing clears: fewer cards
// neither extend nor break the streak); "lastGamePowerupsAmount_<room>"
// becomes the round's power-ups, and when another room was played last the
// streak "consecutiveGamesWithPowerups_<room>" starts again from 0.
void countRoundEnd(Database& db, const std::string& userId, const RoundOutcome& round);

// "JoinedCUseXPowerUps,X&JoinedCInXConsecutiveGames,Y": the streak grows
// by one when the round used at least X power-ups, else starts again from
// 0; it holds when the streak is exactly Y. Every item of the kind still to
// be won moves the one streak.
bool powerUpStreakHolds(Database& db, const std::string& userId, std::int64_t room, std::int64_t atLeast,
                        std::int64_t rounds);

// Whether a plain condition on these counters or on the round's own
// figures holds ("AmountBingos,3", "LevelUp,5", "BingoInLastPlace,0",
// "UseAmountPowerUps,2");
// none for a kind of another counter.
std::optional<bool> playedKindHolds(Database& db, const std::string& userId, const RoundOutcome& round,
                                    const std::string& kind, std::int64_t value);

} // namespace gs
