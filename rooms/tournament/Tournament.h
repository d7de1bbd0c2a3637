#pragma once
// The daily tournament's bookkeeping in the save attribute "tournament": the
// day's start ("todayTime", server seconds) and the moment its rounds are
// ready again ("tomorrowTime"), the current, total and extra rounds (stored
// with the counters' bias) and today's round scores, each biased, under
// "round_" + round number in the object "r_" + todayTime. A round summary
// stores the round's coins as its score; a round left once it started
// stores 0.
//
// A tournament day starts at 08:00 UTC of the service's date. It rolls over
// at start-up when an older day's table is found, and while the game runs
// when the service clock reaches "tomorrowTime"; both recompute the day from
// the service clock, so one day rolls over once.
#include <cstdint>
#include <string>

#include "economy/summary/SummaryPorts.h"
#include "framework/dev/SaveAccess.h"
#include "rooms/tournament/TournamentRules.h"

namespace rooms {

// What the room entry panel offers.
enum class TournamentEntry { Normal, BuyExtra, Wait };

class Tournament : public eco::summary::SummaryTournament {
public:
    static constexpr const char* ATTRIBUTE = "tournament";
    static constexpr int ROOM_ID = 101;
    static constexpr int TOTAL_ROUNDS = 5;
    static constexpr std::int64_t DAY = 86400;

    // Forces yesterday's popup to show its board and post the story; only a
    // developer command sets it, and it is not saved.
    static inline bool forceLast = false;

    explicit Tournament(fw::SaveAccess& save) : m_save(save) {}

    // The start of the tournament day holding the moment: 08:00 UTC of its
    // UTC date (before 08:00 that lies later the same date).
    static std::int64_t dayStart(std::int64_t serverSeconds);

    // Once per start, when the service clock is known: the day of now, and
    // the old rounds cleared.
    void init(std::int64_t serverSeconds, const TournamentRules& rules);
    // Removes round tables of days before today (every one with force) and,
    // when one went or no rounds are set, resets the day's counters.
    void deleteOldRounds(bool forceClear, const TournamentRules& rules);
    // The rounds are ready again: the service clock reached tomorrowTime.
    bool rolloverDue(std::int64_t serverSeconds) const;
    // The rollover while the game runs: the day of now, every table removed
    // and the counters reset.
    void rollOver(std::int64_t serverSeconds, const TournamentRules& rules);

    int currentRound() const override;
    int totalRounds() const override;
    int extraRound() const;
    // Tournament rounds ever started (counted on Android only).
    int countOfRounds() const;
    // Each write stores the counter biased and asks the save to be written.
    void setCurrentRound(int round);
    void setTotalRounds(int rounds);
    void setExtraRound(int rounds);
    void setCountOfRounds(int rounds);
    // Plain counters: yesterday's results shown on this day, and free extra
    // rounds granted.
    int showYesterday() const;
    void setShowYesterday(int shown);
    int freeExtraRound() const;
    void setFreeExtraRound(int rounds);

    // totalRounds minus currentRound, never below 0.
    int roundsRemaining() const;
    TournamentEntry entryState() const;
    // An extra round added (bought or free): one more allowed and counted.
    void addExtraRound();
    // The free round, when one is granted: added, and the grant used up.
    bool takeFreeExtraRound();
    // A refunded purchase: one extra round less (not below 0), and one round
    // less allowed (never below TOTAL_ROUNDS).
    void revokeExtraRound();

    // The start of the tournament's day, server seconds (0: none yet).
    std::int64_t todayTime() const;
    // The object key of today's scores.
    std::string todayKey() const;
    // The moment the day's rounds are ready again, server seconds (0: none).
    std::int64_t tomorrowTime() const;
    void setTomorrowTime(std::int64_t seconds);

    // Today's round table, created empty when absent: a day on which the
    // screen was opened resets at the next date's start even when no round
    // stored a score.
    void openToday();
    // Stores the score as today's round of the current round number, and saves.
    void saveTodayRounds(std::int64_t score) override;
    // Today's stored score of the round; 0 when none is stored.
    std::int64_t getTodayRounds(int round) const override;
    // The day score: the sum of today's rounds 1 to totalRounds that hold a
    // score of 0 or more.
    std::int64_t dayScore() const;

    // The board name of a player: the first word, and the second word's
    // initial with a dot ("Ann Bell" gives "Ann B.").
    static std::string rankingName(const std::string& fullName);

    // Who the player is to the rankings: "fb" + the social id when
    // connected to the social network, else "mb" + the device id; on the
    // product's own web page a web guest keeps its user id as it is, and a
    // site account's name replaces either.
    struct RankingIdentity {
        bool socialConnected = false;
        std::string userId, deviceId;
        bool standaloneWeb = false, webGuest = false;
        std::string siteAccount;
    };
    static std::string rankingId(const RankingIdentity& who);

private:
    nlohmann::json record() const;
    int counter(const char* field) const;
    int plain(const char* field) const;
    std::int64_t dayStamp(const char* field) const;
    void store(const char* field, nlohmann::json value);

    fw::SaveAccess& m_save;
};

} // namespace rooms
