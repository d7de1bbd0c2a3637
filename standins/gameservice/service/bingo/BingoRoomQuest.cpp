// The surprise quest's events in a bingo room, counted from the service's
// own records as they are made: each bingo it confirms and that bingo's
// shape (the list it confirmed, on the card it dealt and daubed), a first
// place among its round's winners and the cards of a round the client
// shows (see cardNumbers). The bingo's shape also joins the summary's
// counters (see RoundConditions.h). Each count and the medals it
// pays stand or fall together, inside the transaction of the event when
// there is one.
#include <cstdlib>

#include "standins/gameservice/service/SurpriseQuestMedals.h"
#include "standins/gameservice/service/bingo/BingoRoom.h"
#include "standins/gameservice/service/bingo/BingoShape.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace gs {

void BingoRoom::countQuest(const Player& player, const std::string& kind, std::int64_t events) {
    if (player.bot || events <= 0) return;
    Transaction records(m_context.db);
    countSurpriseQuest(m_context.db, m_context.ledger, m_context.grants.surpriseQuest, player.userId, m_config.roomId,
                       kind, events);
    records.commit();
}

void BingoRoom::countBingoShapes(const Player& player, const std::string& list, const BingoCard& card) {
    if (player.bot) return;
    countQuest(player, "AmountBingos", 1);
    const BingoShape shape = bingoShapeOf(list, m_config.kind == "tutorial", card.thunderCells | card.doubleThunderCells);
    countBingoShape(m_context.db, player.userId, std::atoll(m_config.roomId.c_str()), shape);
    const std::string& kind = m_context.grants.surpriseQuest.kind;
    countQuest(player, kind, shapeEvents(shape, kind));
}

} // namespace gs
