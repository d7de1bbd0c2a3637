// The mega card's marks in the classic rooms (see MegaCardMarks.h): the
// player hears its card and marks as it joins, each daub the room accepts
// marks its number once the player's level opens the mega card, and the
// daub that completes a card tells the reward it recorded; the round's later
// daubs mark nothing, as the client's card stays full until the round's
// summary moves it on. A daub of the free centre marks nothing, as the
// client's card marks nothing for it.
#include "standins/gameservice/service/bingo/BingoRoom.h"


namespace gs {

namespace {

Message megaCardMessage(const MegaCardState& state, std::int64_t card, const std::string& item) {
    return Message("megaCard")
        .addInt(static_cast<std::int32_t>(card))
        .addUInt(state.part1)
        .addUInt(state.part2)
        .addUInt(state.part3)
        .addString(item);
}

} // namespace

void BingoRoom::tellMegaCard(const Player& player) {
    if (player.bot || !m_config.megaCard || !m_config.megaCard->usable()) return;
    const MegaCardState state = megaCardOf(m_context.db, player.userId);
    m_host.send(player.memberId, megaCardMessage(state, state.card, ""));
}

// The level is the highest the player may have reached (its stored
// experience and what the ledger still lets it rise by), so the service
// marks every daub the client's card marks; once open it stays open.
bool BingoRoom::megaCardOpen(Player& player) {
    if (player.bot || !m_config.megaCard || !m_config.megaCard->usable()) return false;
    if (player.megaCardOpen || player.megaCardCheckedRound == m_rounds) return player.megaCardOpen;
    player.megaCardCheckedRound = m_rounds;
    if (const auto level = reachableLevelOf(player.userId, "BingoMegaCardUnreadable"))
        player.megaCardOpen = *level >= m_config.megaCard->level;
    return player.megaCardOpen;
}

void BingoRoom::markMegaCardNumber(Player& player, int number) {
    if (!megaCardOpen(player) || player.megaCardCompletedRound == m_rounds) return;
    Transaction records(m_context.db);
    const auto reward = markMegaCard(m_context.db, *m_config.megaCard, player.userId, number, m_context.nowMs());
    records.commit();
    if (!reward) return;
    player.megaCardCompletedRound = m_rounds;
    // The card as it was completed: full, with the reward the client gives.
    MegaCardState full;
    full.part1 = full.part2 = 0xFFFFFFFFu;
    full.part3 = 0x7FFu;
    m_host.send(player.memberId, megaCardMessage(full, reward->card, reward->item));
}

} // namespace gs
