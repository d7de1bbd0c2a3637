#pragma once
// What the player has earned in the current round and not yet been
// credited: coins (and the part of them from daubs), tickets, XP and gifts.
// The winners board books finishing positions, each daub books its rewards;
// the summary or the lost-connection handling credits the totals. Nothing
// here changes a balance.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace bingo::round {

struct RankReward {
    int coins = 0;
    int xp = 0;
    int tickets = 0;
};

// Where the position prizes come from: the summary's reward lookup and
// payout fraction, the round's double payout and the tracking fields.
struct CompensationRules {
    std::function<RankReward(int position)> rewardFor;
    std::function<double()> payoutFraction;  // 1 in tournament and tutorial rooms
    std::function<bool()> doublePayout;
    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;
    std::function<std::map<std::string, std::string>()> roundFields; // room, instance, round, level, mode
};

class Compensation {
public:
    static constexpr int TOTAL_GIFTS = 8;

    explicit Compensation(CompensationRules rules = {}) : m_rules(std::move(rules)) {}
    void setRules(CompensationRules rules) { m_rules = std::move(rules); }

    void calculateCoinsReward(int position);
    void calculateXPReward(int position);
    void calculateTickets(int position);

    int gifts() const { return m_gifts; }
    void setGifts(int value) { m_gifts = value > TOTAL_GIFTS ? TOTAL_GIFTS : value; }
    // Every round start, and when the play area goes.
    void reset();

    int money = 0;
    int reportDaubMoney = 0;
    int tickets = 0;
    int xp = 0;

private:
    RankReward reward(int position) const;
    double fraction() const;
    void trackGoodCall(const char* currency, int amount);

    CompensationRules m_rules;
    int m_gifts = 0;
};

} // namespace bingo::round
