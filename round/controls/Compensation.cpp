/*
 * Books what finishing positions earn into running totals for the round. Each calculate call looks
 * up the position's reward, adjusts coins and XP, and adds the result to a public total, so
 * booking the same position twice counts it twice. Without a reward hook a position earns nothing.
 */
#include "round/controls/Compensation.h"

#include <cmath>

namespace bingo::round {

namespace {
// Up to a whole number, without letting the binary error of a fraction such
// as 0.1 push an exact product one coin higher.
int roundUp(double v) { return static_cast<int>(std::ceil(v - 1e-9)); }
} // namespace

RankReward Compensation::reward(int position) const { return m_rules.rewardFor ? m_rules.rewardFor(position) : RankReward{}; }

double Compensation::fraction() const { return m_rules.payoutFraction ? m_rules.payoutFraction() : 1.0; }

void Compensation::trackGoodCall(const char* currency, int amount) {
    if (!m_rules.track) return;
    // The hook returns a fresh map, and the three fields set below replace entries of the same
    // name in it.
    std::map<std::string, std::string> fields = m_rules.roundFields ? m_rules.roundFields() : std::map<std::string, std::string>{};
    fields["currency_cd"] = currency;
    fields["amount"] = std::to_string(amount);
    fields["flow"] = "source";
    m_rules.track("ROUND_BINGOGOODCALL", fields);
}

void Compensation::calculateCoinsReward(int position) {
    const int coins = roundUp(reward(position).coins * fraction());
    money += coins;
    if (coins > 0) trackGoodCall("CN", coins);
}

void Compensation::calculateXPReward(int position) {
    // Doubling comes after rounding: 5 XP at a fraction of 0.5 rounds up to 3 and pays 6, not 5.
    int gained = roundUp(reward(position).xp * fraction());
    if (m_rules.doublePayout && m_rules.doublePayout()) gained *= 2;
    xp += gained;
}

void Compensation::calculateTickets(int position) {
    // Tickets are paid whole; the payout fraction does not touch them.
    const int won = reward(position).tickets;
    tickets += won;
    if (won > 0) trackGoodCall("TK", won);
}

void Compensation::reset() {
    money = 0;
    reportDaubMoney = 0;
    tickets = 0;
    xp = 0;
    setGifts(0);
}

} // namespace bingo::round
