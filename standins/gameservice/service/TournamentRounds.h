#pragma once
// The daily tournament's rounds as the service ran them: for each player and
// tournament day (from 08:00 UTC), every round of the tournament room the
// player held cards in, with the coins it earned. The player's day score is
// their sum over the day's first rounds, as many as a day allows; the
// rankings file this score, not one the client names.
#include <cstdint>
#include <string>

#include "standins/gameservice/service/Database.h"

namespace gs {

class TournamentRounds {
public:
    // The day's regular rounds and its one extra round.
    static constexpr std::int64_t kRoundsPerDay = 6;
    static constexpr std::int64_t kDayStartSeconds = 8 * 3600;

    explicit TournamentRounds(Database& db);

    // The start (unix seconds) of the tournament day holding that moment.
    static std::int64_t dayOf(std::int64_t nowMs);

    // A round started with the player's cards: it counts from now, with no
    // coins yet. Starting the same round again changes nothing.
    void roundStarted(const std::string& userId, const std::string& roundId, std::int64_t nowMs);
    // Coins the round earned the player; a round that did not start with
    // the player's cards earns nothing here.
    void addCoins(const std::string& userId, const std::string& roundId, std::int64_t coins);
    // The sum of the coins of the player's first rounds of that day.
    std::int64_t dayScore(const std::string& userId, std::int64_t dayStart,
                          std::int64_t rounds = kRoundsPerDay);
    // The rounds the player started on that day.
    std::int64_t roundsOf(const std::string& userId, std::int64_t dayStart);

private:
    Database& m_db;
};

} // namespace gs
