// What the round summary reads of the round just played: the round as the
// play world and its room hand it over, the facts the award check reads and
// the room as the collections see it.
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "round/world/BingoWorld.h"

namespace bingo {

namespace summary = eco::summary;

summary::SummaryRound ShellSummary::roundOf(round::BingoWorld& world) {
    round::Room& room = world.room();
    summary::SummaryRound r;
    r.roomType = room.type;
    r.roomId = room.roomId;
    r.roomIdTrack = room.roomIdTrack;
    r.roomInstanceTrack = room.roomInstanceTrack;
    r.roundId = room.roundID;
    r.prevRoundId = room.prevRoundID.value_or("");
    r.playersCount = world.players();
    r.cardCount = world.cardsInPlay();
    r.coinsPerLosing = room.coinsPerLosing;
    r.achievementRarity = room.achievementRarity;
    round::Compensation& c = world.compensation();
    r.money = c.money;
    r.xp = c.xp;
    r.tickets = c.tickets;
    r.gifts = c.gifts();
    r.reportDaubMoney = c.reportDaubMoney;
    round::Winners& w = world.winners();
    r.myPos = w.myPos();
    r.winners = w.winners();
    r.badBingos = w.badBingos();
    r.isWinner = w.isWinner();
    // The gold box shows when the round placed an item on one of the cards.
    r.hasCollectible = world.collectibles().hasCollectible;
    r.endsByServer = world.endsByServer();
    r.doublePayout = world.doublePayout();
    r.roomReduce = room.roomReduce;
    r.ballsCalled = static_cast<int>(world.allBalls().size());
    // The jewel room's profile step follows a round that won a pattern there.
    r.patternWon = !world.patternIdsWon().empty();
    r.patternId = world.patternIds().empty() ? -1 : world.patternIds().front();
    return r;
}

eco::RoundFacts ShellSummary::factsOf(round::BingoWorld& world) const {
    eco::RoundFacts f;
    f.myPos = world.winners().myPos();
    f.totalWinners = world.winners().totalWinners();
    f.usedPowerUps = world.totalPowerUpsUsed();
    f.differentPowerUpsUsed = world.differentPowerUpsUsed();
    f.wasLastBingoWithExtraBall = world.wasLastBingoWithExtraBall();
    f.ballsBeforeBingo = world.lineBalls().ballsBeforeBingo();
    f.xp = world.compensation().xp;
    f.coins = world.compensation().money;
    f.gifts = world.compensation().gifts();
    if (const auto& told = world.roundItemsTold()) f.told = eco::ToldItems{told->given, told->judged};
    // A released summary reads no level.
    f.level = m_n.economy ? static_cast<int>(m_n.economy->experience().level()) : 0;
    return f;
}

eco::PlayedRoom ShellSummary::playedRoomOf(round::BingoWorld& world) const {
    const round::Room& room = world.room();
    eco::PlayedRoom p;
    p.roomId = room.roomId;
    p.roomIdTrack = room.roomIdTrack;
    // The room's own collection unless its record names another.
    p.collectionsId = room.getCollectionsId();
    p.type = room.type;
    p.puppyRoomId = room.puppyRoomId;
    return p;
}

} // namespace bingo
