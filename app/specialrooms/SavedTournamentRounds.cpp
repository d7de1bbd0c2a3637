/*
 * Passes the daily tournament's day stamps and round counters through to the current player's
 * save. Every call makes its own rooms::Tournament over whichever save is current and drops it
 * afterwards, so nothing is remembered between calls. Without a save the reads answer 0 and the
 * writes change nothing.
 */
#include "app/specialrooms/SavedTournamentRounds.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/dev/Dev.h"
#include "framework/dev/SaveAccess.h"
#include "rooms/tournament/Tournament.h"

namespace bingo {

namespace {

// The save is looked up on every use: a new login brings a new one.
std::optional<rooms::Tournament> tournament(const char* step) {
    if (fw::SaveAccess* save = fw::SaveAccess::current()) return rooms::Tournament(*save);
    fw::Dev::log(std::string("tournament: no player save; ") + step + " is skipped");
    return std::nullopt;
}

} // namespace

double SavedTournamentRounds::todayTime() const {
    auto t = tournament("reading the day");
    // The 0.0 given without a save looks the same to the caller as a stored 0; just the log line
    // tells them apart.
    return t ? static_cast<double>(t->todayTime()) : 0.0;
}

void SavedTournamentRounds::setTomorrowTime(double seconds) {
    // Rounds to the nearest whole second instead of cutting: 86399.5 is stored as 86400, where a
    // plain cast would give 86399.
    if (auto t = tournament("storing tomorrow's time")) t->setTomorrowTime(static_cast<std::int64_t>(std::llround(seconds)));
}

int SavedTournamentRounds::currentRound() const {
    auto t = tournament("reading the round");
    return t ? t->currentRound() : 0;
}

void SavedTournamentRounds::setCurrentRound(int round) {
    if (auto t = tournament("storing the round")) t->setCurrentRound(round);
}

int SavedTournamentRounds::countOfRounds() const {
    auto t = tournament("reading the count of rounds");
    return t ? t->countOfRounds() : 0;
}

void SavedTournamentRounds::setCountOfRounds(int rounds) {
    if (auto t = tournament("storing the count of rounds")) t->setCountOfRounds(rounds);
}

} // namespace bingo
