#pragma once
// The round world's view of the daily tournament: its day stamps and round
// counters, read from and written to the current player's save through
// `rooms::Tournament`. Without a save each step is skipped with a log line.
#include "round/world/RoundFlowHooks.h"

namespace bingo {

class SavedTournamentRounds : public round::TournamentRounds {
public:
    double todayTime() const override;
    void setTomorrowTime(double seconds) override;
    int currentRound() const override;
    void setCurrentRound(int round) override;
    int countOfRounds() const override;
    void setCountOfRounds(int rounds) override;
};

} // namespace bingo
