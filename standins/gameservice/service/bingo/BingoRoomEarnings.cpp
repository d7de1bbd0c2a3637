// What a round earns a player, as the client's rules count it from what the
// service saw. Experience: the room's reward for each cell a daub covered
// (a power-up's cover only of a coin or gift box cell, none in the tutorial
// room), twice after the round's double experience, and what a bingo's
// place pays for each confirmed claim, twice with the double payout.
// Coins ("win_bingo"): what each bingo's place pays, a coin for each daub in
// the rooms that pay per daub, the room's coins per number for the daub of a
// cell a coin power-up marked (in place of that one coin; a marked cell no
// daub covers pays nothing), a lost round's consolation, and the whole round
// twice with a double payout.
// Tickets: what a bingo's place pays and a solved mystery's reward,
// doubled like coins. What a
// round earns goes to the ledger before the player can credit it: at a claim,
// at a power-up, when the player ends or leaves the round, and when the round
// ends.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/TutorialExperience.h"
#include "standins/gameservice/service/bingo/RoomStatistics.h"

namespace gs {

namespace {
constexpr const char* kDoubleXp = "double_xp";
constexpr const char* kDoublePayout = "double_payout";

bool used(const std::map<std::string, int>& usedThisRound, const char* id) { return usedThisRound.count(id) != 0; }

bool paysPerDaub(const std::string& kind) { return kind == "tournament" || kind == "blackout" || kind == "blackoutSpecial"; }

// Rounded up, as the client rounds a place's reward times its percentage.
std::int64_t timesPercent(std::int64_t amount, std::int64_t percent) { return (amount * percent + 99) / 100; }

using RankRow = RoomsCatalogue::Entry::RankRow;

// The client's row of a place: the last row whose place is not above it in
// ascending rows; a place before every row takes the first.
RankRow rowOfPlace(const std::vector<RankRow>& rows, std::size_t place) {
    if (rows.empty()) return {};
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::int64_t>(place) < rows[i].pos) continue;
        if (chosen != 0 && rows[chosen].pos > rows[i].pos) break;
        chosen = i;
    }
    return rows[chosen];
}
} // namespace

std::string BingoRoom::tournamentRound() const { return m_host.roomId() + "/" + m_roundId; }

bool BingoRoom::discoDayAt(std::int64_t nowMs) const {
    if (m_config.rewards.discoDays.empty()) return false;
    const std::string today = std::to_string(weekDayOf(nowMs));
    for (std::string day : rt::splitText(m_config.rewards.discoDays, ",")) {
        day.erase(0, day.find_first_not_of(' '));
        day.erase(day.find_last_not_of(' ') + 1);
        if (day == today) return true;
    }
    return false;
}

// The client's payout percentage: 100 in the tournament and tutorial rooms,
// else the row for the most players the room has (100 when none fits).
// The disco room pays its disco rows on its disco days, by the service's
// clock. A client reads the day when it counts the prize, so a round that
// started on a disco day, or a bingo on one, takes the better of both rows:
// a round across midnight pays what either reading shows, and the other days
// pay the room's own rows.
RankRow BingoRoom::prizeOfPlace(std::size_t place, int players) const {
    std::int64_t percent = 100;
    if (m_config.kind != "tournament" && m_config.kind != "tutorial") {
        const std::pair<std::int64_t, std::int64_t>* chosen = nullptr;
        for (const auto& row : m_context.grants.payoutRows) {
            if (players < row.first) continue;
            if (chosen && chosen->first > row.first) break;
            chosen = &row;
        }
        if (chosen) percent = chosen->second;
    }
    RankRow row = rowOfPlace(m_config.rewards.rankRows, place);
    if (!m_config.rewards.rankRowsDisco.empty() && (m_discoRound || discoDayAt(m_context.nowMs()))) {
        const RankRow disco = rowOfPlace(m_config.rewards.rankRowsDisco, place);
        row = {row.pos, std::max(row.tickets, disco.tickets), std::max(row.coins, disco.coins), std::max(row.xp, disco.xp)};
    }
    if (m_config.rewards.rankRows.empty() && m_config.rewards.rankRowsDisco.empty())
        row.tickets = m_config.rewards.ticketsPerBingo;
    return {row.pos, row.tickets, timesPercent(row.coins, percent), timesPercent(row.xp, percent)};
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

void BingoRoom::earnDaub(Player& player, bool coinCell, bool xp) {
    if (player.bot) return;
    ++player.newDaubs;
    if (coinCell) earnCoins(player, m_config.rewards.coinsPerSpecial);
    else if (paysPerDaub(m_config.kind)) earnCoins(player, 1);
    if (m_config.kind == "tutorial" || !xp) return;
    player.xpOwed += m_config.rewards.xpPerDaub * (used(player.usedThisRound, kDoubleXp) ? 2 : 1);
}

// A bingo pays its place in the round's winners (the player's own places
// add up), at the room's percentage for the players it has now.
void BingoRoom::earnClaim(Player& player) {
    if (player.bot) return;
    ++player.confirmedClaims;
    const std::size_t place = m_winners.size();
    player.claimPlaces.push_back(place);
    player.claimPlayers = playersCount();
    const RankRow prize = prizeOfPlace(place, player.claimPlayers);
    player.claimXp += prize.xp;
    player.xpOwed += prize.xp * (used(player.usedThisRound, kDoublePayout) ? 2 : 1);
    earnCoins(player, prize.coins);
    earnTickets(player, prize.tickets);
    recordEarnings(player);
    topUpTutorialExperience(player);
}

// The client pays the round's bingos at the percentage of the players the
// room counts when its summary opens: more players than at the claims may
// raise it.
void BingoRoom::topUpClaimsAtTheEnd(Player& player) {
    if (player.bot || player.claimPlaces.empty() || playersCount() <= player.claimPlayers) return;
    std::int64_t coins = 0, xp = 0;
    for (std::size_t place : player.claimPlaces) {
        coins += prizeOfPlace(place, playersCount()).coins - prizeOfPlace(place, player.claimPlayers).coins;
        xp += prizeOfPlace(place, playersCount()).xp - prizeOfPlace(place, player.claimPlayers).xp;
    }
    player.claimPlayers = playersCount();
    if (coins > 0) earnCoins(player, coins);
    if (xp > 0) {
        player.claimXp += xp;
        player.xpOwed += xp * (used(player.usedThisRound, kDoublePayout) ? 2 : 1);
    }
}

// The first double payout of a round doubles what the round earned before
// it too, as the client's summary doubles the whole round. The double
// experience doubles only the daubs the room accepts after it (earnDaub):
// the client's card books each daub as the room's answer comes, in the
// order the room answered, so a daub answered before the power-up's own
// answer is booked single. A coin power-up's cells pay when daubed.
void BingoRoom::earnPowerUp(Player& player, const std::string& powerUp) {
    if (player.bot) return;
    const bool first = player.usedThisRound[powerUp] == 1;
    if (powerUp == kDoublePayout && first) {
        player.xpOwed += player.claimXp;
        player.coinsOwed += player.roundCoins;
        player.ticketsOwed += player.roundTickets;
    }
    recordEarnings(player);
}

// At the round's end: a lost round's consolation, and the mystery a round
// of a mystery room may solve.
void BingoRoom::earnConsolation(Player& player) {
    if (player.bot || player.cards.empty()) return;
    topUpClaimsAtTheEnd(player);
    player.ticketsOwed += m_config.rewards.mysteryTickets;
    if (player.confirmedClaims > 0) return;
    earnCoins(player, m_config.rewards.coinsPerLosing);
}

void BingoRoom::recordEarnings(Player& player) {
    if (player.bot) return;
    const std::string cause = "round " + m_roundId;
    if (player.xpOwed > 0) m_context.ledger.record(player.userId, cause, Ledger::kXp, player.xpOwed);
    player.roundXp += player.xpOwed;
    if (player.coinsOwed > 0) m_context.ledger.record(player.userId, cause, Ledger::kRoundCoins, player.coinsOwed);
    if (m_config.kind == "tournament" && m_context.tournament)
        m_context.tournament->addCoins(player.userId, tournamentRound(), player.coinsOwed);
    if (player.ticketsOwed > 0) m_context.ledger.record(player.userId, cause, Ledger::kTickets, player.ticketsOwed);
    player.xpOwed = 0;
    player.coinsOwed = 0;
    player.ticketsOwed = 0;
}

// A card the extra balls won pays its place after the round's winners (and
// the extra balls' winners before it), at the room's percentage for the
// players it has now, as the client's board books it; a round with a
// bingo pays no consolation, so what its loss paid is taken back.
void BingoRoom::earnExtraBallsBingo(const Player& player, Player::EndedRound& round) {
    Ledger& ledger = m_context.ledger;
    // Taken back before the prize joins the same pool; what a client already
    // took of it (before it bought the balls) is part of the prize paid.
    const std::int64_t unpaid = std::min(round.consolationCoins, ledger.allowance(player.userId, Ledger::kRoundCoins));
    if (unpaid > 0) ledger.spend(player.userId, Ledger::kRoundCoins, unpaid);
    const std::int64_t consolationTaken = std::max<std::int64_t>(0, round.consolationCoins - unpaid);
    round.consolationCoins = 0;
    const RankRow prize = prizeOfPlace(++round.winners, playersCount());
    const std::int64_t times = round.doublePayout ? 2 : 1;
    const std::string cause = "round " + round.roundId + " extra balls";
    ledger.record(player.userId, cause, Ledger::kXp, prize.xp * times);
    ledger.record(player.userId, cause, Ledger::kRoundCoins, prize.coins * times - consolationTaken);
    ledger.record(player.userId, cause, Ledger::kTickets, prize.tickets * times);
    if (m_config.kind == "tournament" && m_context.tournament)
        m_context.tournament->addCoins(player.userId, m_host.roomId() + "/" + round.roundId, prize.coins * times);
}

// The tutorial room's summary lifts a player below level 2 to its start
// (see TutorialExperience): once the round's own experience is in the
// ledger, at a bingo and when the player's round ends.
void BingoRoom::topUpTutorialExperience(const Player& player) {
    if (m_config.kind != "tutorial" || player.bot || player.cards.empty()) return;
    recordTutorialExperience(m_context, player.userId);
}

} // namespace gs
