// The experience a round earns a player, as the client's rule counts it from
// what the service saw: the room's reward for each cell a daub covered (none
// in the tutorial room), the most a bingo's place pays for each confirmed
// claim, and twice each while the round's doubling power-ups are used. What a
// round earns goes to the ledger before the player can save it: at a claim,
// when the player ends or leaves the round, and when the round ends.
#include "standins/gameservice/service/bingo/BingoRoom.h"

namespace gs {

namespace {
constexpr const char* kDoubleXp = "double_xp";
constexpr const char* kDoublePayout = "double_payout";

bool used(const std::map<std::string, int>& usedThisRound, const char* id) { return usedThisRound.count(id) != 0; }
} // namespace

std::int64_t BingoRoom::xpOfBingo() const {
    // Rounded up, as the client rounds a place's reward times its percentage.
    return (m_config.xpPerBingo * m_context.grants.payoutPercentMost + 99) / 100;
}

void BingoRoom::earnDaubXp(Player& player) {
    if (player.bot) return;
    ++player.newDaubs;
    if (m_config.kind == "tutorial") return;
    player.xpOwed += m_config.xpPerDaub * (used(player.usedThisRound, kDoubleXp) ? 2 : 1);
}

void BingoRoom::earnClaimXp(Player& player) {
    if (player.bot) return;
    ++player.confirmedClaims;
    player.xpOwed += xpOfBingo() * (used(player.usedThisRound, kDoublePayout) ? 2 : 1);
    recordXpOwed(player);
}

// The first use of a doubling power-up in a round doubles what the round
// earned before it too: the client may count a daub or a bingo doubled that
// the service saw just before the power-up.
void BingoRoom::doubleRoundXp(Player& player, const std::string& powerUp) {
    if (player.bot || player.usedThisRound[powerUp] != 1) return;
    if (powerUp == kDoubleXp && m_config.kind != "tutorial") player.xpOwed += m_config.xpPerDaub * player.newDaubs;
    else if (powerUp == kDoublePayout) player.xpOwed += xpOfBingo() * player.confirmedClaims;
    recordXpOwed(player);
}

void BingoRoom::recordXpOwed(Player& player) {
    if (player.bot || player.xpOwed <= 0) return;
    m_context.ledger.record(player.userId, "round " + m_roundId, Ledger::kXp, player.xpOwed);
    player.xpOwed = 0;
}

} // namespace gs
