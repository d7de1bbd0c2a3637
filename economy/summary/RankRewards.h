#pragma once
// The payout rules of a finished bingo: the rank reward of a position, the
// payout factor of the room's player count, the lowest bingo reward and the
// ordinal suffix of a position. The winners board and the round totals call
// them during the round, the summary at its end.
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace eco::summary {

struct RankRewardData {
    int pos = 0;
    int tickets = 0;
    int coins = 0;
    int xp = 0;
};

struct PayoutRow {
    int players = 0;
    int percent = 0;
};

// The `rankRewards` rows under a room's `rewards`, in document order;
// missing attributes read 0 (a text that is not a number too).
std::vector<RankRewardData> readRankRewards(const rt::XmlNode& rewards, const char* element = "rankRewards");
// The `payout` rows of the game data's `payoutPercent`.
std::vector<PayoutRow> readPayoutRows(const rt::XmlNode& payoutPercent);

// The last row whose pos is not above the position (rows ascending); a
// position below every pos gets the first row; no rows give a zero row.
RankRewardData getRewards(const std::vector<RankRewardData>& rows, int position);
// 1 in tournament and tutorial rooms; otherwise the percent of the last row
// whose players the room reaches, times 0.01; 1 when no row qualifies.
double getPercent(const std::string& roomType, int playersCount, const std::vector<PayoutRow>& rows);
// ceil(rank coins of the card count's bucket / 2 x factor).
int getLowestBingoReward(int cardCount, const std::vector<RankRewardData>& rows, double factor);
// The bucket position getLowestBingoReward reads.
int lowestBingoBucket(int cardCount);
// "st", "nd", "rd" for 1/21, 2/22, 3/23; "th" for every other position.
std::string getPlace(int position);
// ceil(amount x factor), kept clear of float noise (300 x 1.1 is 330).
int scaled(int amount, double factor);

} // namespace eco::summary
