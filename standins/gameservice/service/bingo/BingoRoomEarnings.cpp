// What a round earns a player, as the client's rules count it from what the
// service saw. Experience: the room's reward for each cell a daub covered
// (none in the tutorial room) and the most a bingo's place pays for each
// confirmed claim, each twice while the round's doubling power-up is used.
// Coins ("win_bingo"): the most a bingo's place pays, a coin for each daub in
// the rooms that pay per daub, each cell a coin power-up marked, a lost
// round's consolation, and the whole round twice with a double payout.
// Tickets: the most a bingo's place pays and a solved mystery's reward,
// doubled like coins. What a
// round earns goes to the ledger before the player can credit it: at a claim,
// at a power-up, when the player ends or leaves the round, and when the round
// ends.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>

#include "runtime/data/TextSplit.h"

namespace gs {

namespace {
constexpr const char* kDoubleXp = "double_xp";
constexpr const char* kDoublePayout = "double_payout";
constexpr const char* kCoinsReward = "coins_reward";

bool used(const std::map<std::string, int>& usedThisRound, const char* id) { return usedThisRound.count(id) != 0; }

bool paysPerDaub(const std::string& kind) { return kind == "tournament" || kind == "blackout" || kind == "blackoutSpecial"; }

// Rounded up, as the client rounds a place's reward times its percentage.
std::int64_t timesPercent(std::int64_t amount, std::int64_t percent) { return (amount * percent + 99) / 100; }
} // namespace

std::string BingoRoom::tournamentRound() const { return m_host.roomId() + "/" + m_roundId; }

std::int64_t BingoRoom::xpOfBingo() const {
    return timesPercent(m_config.rewards.xpPerBingo, m_context.grants.payoutPercentMost);
}

std::int64_t BingoRoom::ticketsOfBingo() const {
    return timesPercent(m_config.rewards.ticketsPerBingo, m_context.grants.payoutPercentMost);
}

// The tournament and tutorial rooms pay a bingo's place as it is (the
// client's payout fraction there is 1), which the tournament's day score
// counts exactly.
std::int64_t BingoRoom::coinsOfBingo() const {
    if (m_config.kind == "tournament" || m_config.kind == "tutorial") return m_config.rewards.coinsPerBingo;
    return timesPercent(m_config.rewards.coinsPerBingo, m_context.grants.payoutPercentMost);
}

void BingoRoom::earnCoins(Player& player, std::int64_t coins) {
    player.roundCoins += coins;
    player.coinsOwed += coins * (used(player.usedThisRound, kDoublePayout) ? 2 : 1);
}

// Tickets double with a double payout, as coins do.
void BingoRoom::earnTickets(Player& player, std::int64_t tickets) {
    player.roundTickets += tickets;
    player.ticketsOwed += tickets * (used(player.usedThisRound, kDoublePayout) ? 2 : 1);
}

void BingoRoom::earnDaub(Player& player) {
    if (player.bot) return;
    ++player.newDaubs;
    if (paysPerDaub(m_config.kind)) earnCoins(player, 1);
    if (m_config.kind == "tutorial") return;
    player.xpOwed += m_config.rewards.xpPerDaub * (used(player.usedThisRound, kDoubleXp) ? 2 : 1);
}

void BingoRoom::earnClaim(Player& player) {
    if (player.bot) return;
    ++player.confirmedClaims;
    player.xpOwed += xpOfBingo() * (used(player.usedThisRound, kDoublePayout) ? 2 : 1);
    earnCoins(player, coinsOfBingo());
    earnTickets(player, ticketsOfBingo());
    recordEarnings(player);
}

// The first use of a doubling power-up in a round doubles what the round
// earned before it too: the client may count a daub or a bingo doubled that
// the service saw just before the power-up. A coin power-up pays each cell it
// marked, once daubed.
void BingoRoom::earnPowerUp(Player& player, const std::string& powerUp, const std::string& results) {
    if (player.bot) return;
    const bool first = player.usedThisRound[powerUp] == 1;
    if (powerUp == kDoubleXp && first && m_config.kind != "tutorial") {
        player.xpOwed += m_config.rewards.xpPerDaub * player.newDaubs;
    } else if (powerUp == kDoublePayout && first) {
        player.xpOwed += xpOfBingo() * player.confirmedClaims;
        player.coinsOwed += player.roundCoins;
        player.ticketsOwed += player.roundTickets;
    } else if (powerUp == kCoinsReward) {
        std::int64_t cells = 0;
        for (const std::string& entry : rt::splitText(results, ",")) cells += entry != "0" && !entry.empty();
        earnCoins(player, cells * m_config.rewards.coinsPerSpecial);
    }
    recordEarnings(player);
}

// At the round's end: a lost round's consolation, and the mystery a round
// of a mystery room may solve.
void BingoRoom::earnConsolation(Player& player) {
    if (player.bot || player.cards.empty()) return;
    player.ticketsOwed += m_config.rewards.mysteryTickets;
    if (player.confirmedClaims > 0) return;
    earnCoins(player, m_config.rewards.coinsPerLosing);
}

void BingoRoom::recordEarnings(Player& player) {
    if (player.bot) return;
    const std::string cause = "round " + m_roundId;
    if (player.xpOwed > 0) m_context.ledger.record(player.userId, cause, Ledger::kXp, player.xpOwed);
    if (player.coinsOwed > 0) m_context.ledger.record(player.userId, cause, Ledger::kRoundCoins, player.coinsOwed);
    if (m_config.kind == "tournament" && m_context.tournament)
        m_context.tournament->addCoins(player.userId, tournamentRound(), player.coinsOwed);
    if (player.ticketsOwed > 0) m_context.ledger.record(player.userId, cause, Ledger::kTickets, player.ticketsOwed);
    player.xpOwed = 0;
    player.coinsOwed = 0;
    player.ticketsOwed = 0;
}

} // namespace gs
