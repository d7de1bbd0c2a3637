#pragma once
// The daily tournament's bookkeeping in the save attribute "tournament": the
// current and total rounds (stored with the counters' bias) and today's
// round scores, each biased, under "round_" + round number in the object
// "r_" + the day's start ("todayTime", server seconds). A round summary
// stores the round's coins as its score; a round left once it started
// stores 0.
#include <cstdint>
#include <string>

#include "economy/summary/SummaryPorts.h"
#include "framework/dev/SaveAccess.h"

namespace rooms {

class Tournament : public eco::summary::SummaryTournament {
public:
    static constexpr const char* ATTRIBUTE = "tournament";

    explicit Tournament(fw::SaveAccess& save) : m_save(save) {}

    int currentRound() const override;
    int totalRounds() const override;
    int extraRound() const;
    // Tournament rounds ever started (counted on Android only).
    int countOfRounds() const;
    // Each write stores the counter biased and asks the save to be written.
    void setCurrentRound(int round);
    void setCountOfRounds(int rounds);
    // The start of the tournament's day, server seconds (0: none yet).
    std::int64_t todayTime() const;
    // The object key of today's scores.
    std::string todayKey() const;
    // The moment the day's rounds are ready again, server seconds (0: none).
    std::int64_t tomorrowTime() const;
    void setTomorrowTime(std::int64_t seconds);

    // Stores the score as today's round of the current round number, and saves.
    void saveTodayRounds(std::int64_t score) override;
    // Today's stored score of the round; -1 when none is stored.
    std::int64_t getTodayRounds(int round) const override;

private:
    nlohmann::json record() const;
    int counter(const char* field) const;
    std::int64_t dayStamp(const char* field) const;
    void store(const char* field, nlohmann::json value);

    fw::SaveAccess& m_save;
};

} // namespace rooms
