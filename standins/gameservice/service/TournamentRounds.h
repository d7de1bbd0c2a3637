#pragma once
// The daily tournament's rounds as the service ran them: for each player and
// tournament day (from 08:00 UTC), every round of the tournament room the
// player held cards in, with the coins it earned, and the extra rounds the
// player paid for that day. The player's day score is their sum over the
// day's first rounds, as many as the day allows them (the regular rounds and
// the paid extra ones); the rankings file this score, not one the client
// names, and a round beyond them is not dealt.
#include <cstdint>
#include <string>

#include "standins/gameservice/service/Database.h"

namespace gs {

class TournamentRounds {
public:
    // The day's regular rounds; each paid extra round adds one.
    static constexpr std::int64_t kRoundsPerDay = 5;
    // The vault item of a paid extra round (a web order's unit), and what a
    // device store product's price row names its extra rounds by.
    static constexpr const char* kExtraRoundItem = "extra_Round_Tourney";
    static constexpr const char* kExtraRoundsField = "TournamentRounds";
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
    // A paid extra round for the day holding that moment, under the cause
    // that paid it (a store transaction): false when that cause paid one
    // before. Without a cause (a consumed vault unit, which can be consumed
    // only once) it is always granted.
    bool grantExtraRound(const std::string& userId, const std::string& cause, std::int64_t nowMs);
    // The rounds the player may play on that day: the regular ones and the
    // extra ones paid for it.
    std::int64_t roundsAllowed(const std::string& userId, std::int64_t dayStart);
    // The sum of the coins of the player's first rounds of that day (as
    // many as the day allows them when rounds is negative).
    std::int64_t dayScore(const std::string& userId, std::int64_t dayStart, std::int64_t rounds = -1);
    // The rounds the player started on that day.
    std::int64_t roundsOf(const std::string& userId, std::int64_t dayStart);

private:
    Database& m_db;
};

} // namespace gs
