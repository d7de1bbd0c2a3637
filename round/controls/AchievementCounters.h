#pragma once
// The per-room counters the play world keeps for the collection and
// achievement conditions: when the cards are shown, when a round with cards
// ends, and at every counted bingo. The counters live in the player's save
// ("achievements", an object of named values); this class only knows their
// names and the rules that move them, through a small store interface. Days
// are read in UTC from an injected clock, with the device's offset from UTC
// for the one rule that looks at local midnight.
#include <functional>
#include <string>
#include <vector>

namespace bingo::round {

struct AchievementStore {
    // A counter's value, 0 when absent.
    std::function<long long(const std::string& name)> get;
    // Stores a value and asks the save to be written.
    std::function<void(const std::string& name, long long value)> set;
    // Stores a flag (read back by `get` as 0 or 1) and asks the save to be written.
    std::function<void(const std::string& name, bool value)> setFlag;
};

struct AchievementClock {
    std::function<long long()> utcSeconds;
    // Local time minus UTC, in seconds (east of UTC is positive).
    std::function<int()> localOffsetSeconds;
};

// What the player used in the round, read at a bingo and at the round's end.
struct RoundPowerUps {
    bool singleCover = false;
    bool doubleCover = false;
    int total = 0;
    bool extraBalls = false;
};

class AchievementCounters {
public:
    AchievementCounters(AchievementStore store, AchievementClock clock);

    // "<stem>_<room>", except the two day counters written without "_".
    static std::string name(const std::string& stem, int roomId);
    // The date stems ("Saturdays", "Sundays", "Mondays", "Last5DaysM",
    // "First3DaysW") that a moment counts for.
    static std::vector<std::string> dayStems(long long utcSeconds, int localOffsetSeconds);

    void cardsShown(int roomId, int cardsHeld, bool discoRoom);
    void roundEnded(int roomId, int cardsHeld, bool playerWon, int powerUpsUsed);
    // The per-bingo record and the room's bingo count.
    void bingo(int roomId, const RoundPowerUps& used);

private:
    long long get(const std::string& stem, int roomId) const;
    void set(const std::string& stem, int roomId, long long value);
    void add(const std::string& stem, int roomId, long long by) { set(stem, roomId, get(stem, roomId) + by); }

    AchievementStore m_store;
    AchievementClock m_clock;
};

} // namespace bingo::round
