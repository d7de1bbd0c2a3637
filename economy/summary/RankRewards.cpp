/*
 * Loads rank and payout tables from XML into plain vectors and works out a round's rewards from
 * them. The caller holds the vectors and passes them to the lookups; nothing is kept between
 * calls. getRewards and getPercent both walk their table and hold on to the last threshold
 * reached, so they depend on ascending rows.
 */
#include "economy/summary/RankRewards.h"

#include <climits>
#include <cmath>

namespace eco::summary {

namespace {
int intAttribute(const rt::XmlNode& node, const char* name) {
    const std::int64_t v = node.attributeInt(name, 0);
    // A value outside the range of int reads as 0, like a missing one, so the cast below cannot
    // wrap.
    if (v > INT_MAX || v < INT_MIN) return 0;
    return static_cast<int>(v);
}
} // namespace

std::vector<RankRewardData> readRankRewards(const rt::XmlNode& rewards, const char* element) {
    std::vector<RankRewardData> rows;
    if (!rewards.valid()) return rows;
    for (const auto& row : rewards.children(element))
        rows.push_back({intAttribute(row, "pos"), intAttribute(row, "tickets"), intAttribute(row, "coins"),
                        intAttribute(row, "xp")});
    return rows;
}

std::vector<PayoutRow> readPayoutRows(const rt::XmlNode& payoutPercent) {
    std::vector<PayoutRow> rows;
    if (!payoutPercent.valid()) return rows;
    for (const auto& row : payoutPercent.children("payout"))
        rows.push_back({intAttribute(row, "players"), intAttribute(row, "percent")});
    return rows;
}

RankRewardData getRewards(const std::vector<RankRewardData>& rows, int position) {
    if (rows.empty()) return {};
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With pos 1, 4 and 11, position 7 takes 1, then 4, and skips 11.
        if (position < rows[i].pos) continue;
        if (chosen != 0 && rows[chosen].pos > rows[i].pos) break;
        chosen = i;
    }
    return rows[chosen];
}

double getPercent(const std::string& roomType, int playersCount, const std::vector<PayoutRow>& rows) {
    if (roomType == "tournament" || roomType == "tutorial") return 1.0;
    const PayoutRow* chosen = nullptr;
    for (const auto& row : rows) {
        if (playersCount < row.players) continue;
        if (chosen && chosen->players > row.players) break;
        chosen = &row;
    }
    return chosen ? chosen->percent * 0.01 : 1.0;
}

int lowestBingoBucket(int cardCount) {
    // Counts below 5 round up and larger ones round down: 3 gives 1, 14 gives 2, 57 gives 11. The
    // result then drops to the nearest bucket at or below it, so 50 cards (10) read position 4.
    const int q = cardCount < 5 ? (cardCount + 4) / 5 : cardCount / 5;
    if (q >= 21) return 21;
    if (q >= 11) return 11;
    if (q >= 4) return 4;
    if (q >= 3) return 3;
    if (q >= 2) return 2;
    return 1;
}

int scaled(int amount, double factor) {
    // The factor is a whole percentage: round the product to a millionth
    // first, so that 300 x 1.1 (330.00000000000006) stays 330.
    const double product = std::round(static_cast<double>(amount) * factor * 1e6) / 1e6;
    return static_cast<int>(std::ceil(product));
}

int getLowestBingoReward(int cardCount, const std::vector<RankRewardData>& rows, double factor) {
    const RankRewardData row = getRewards(rows, lowestBingoBucket(cardCount));
    // Dividing by 2.0 keeps the half coin for the ceil: 5 coins at factor 1 give 2.5, then 3.
    const double half = row.coins / 2.0;
    const double product = std::round(half * factor * 1e6) / 1e6;
    return static_cast<int>(std::ceil(product));
}

std::string getPlace(int position) {
    switch (position) {
    case 1:
    case 21: return "st";
    case 2:
    case 22: return "nd";
    case 3:
    case 23: return "rd";
    default: return "th";
    }
}

} // namespace eco::summary
