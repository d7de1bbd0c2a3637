// The extra balls a player buys when a round ends without a bingo of its
// own: the room keeps the round's cards and balls as the round ends, and on
// "extraBalls" charges the room's price from the stored record, draws the
// balls among the numbers the round did not call, daubs them on the cards
// whose bingo was not claimed and judges those cards again. A card that has
// a bingo then (or whose instant-win cell a ball hit) wins the collection
// item it hid, as a card that won in the round does, and the prize of its
// place after the round's winners. The balls are the room's to draw: a
// card's item or prize is never won on balls the client names.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/bingo/BingoRoom.h"
#include "standins/gameservice/service/bingo/PlayCounters.h"

namespace gs {

namespace {

// The most balls the client's offer allows the round to have called.
constexpr int kMostCalledForExtraBalls = 71;

} // namespace

void BingoRoom::keepEndedRound(Player& player) {
    if (player.bot || player.cards.empty()) {
        player.lastRound.reset();
        return;
    }
    Player::EndedRound ended;
    ended.roundId = m_roundId;
    ended.cards = player.cards;
    ended.called = m_isCalled;
    ended.calledCount = static_cast<int>(m_called.size());
    ended.won = player.confirmedClaims > 0;
    ended.winners = m_winners.size();
    ended.doublePayout = player.usedThisRound.count("double_payout") != 0;
    ended.powerUps = player.powerUpsUsed();
    ended.singleCover = player.usedThisRound.count("single_cover") != 0;
    ended.doubleCover = player.usedThisRound.count("double_cover") != 0;
    if (!ended.won) ended.consolationCoins = m_config.rewards.coinsPerLosing * (ended.doublePayout ? 2 : 1);
    ended.giftBoxes = player.giftBoxes;
    ended.giftPool = player.giftPool;
    player.lastRound = std::move(ended);
}

void BingoRoom::extraBalls(Player& player, int count, const Message& message) {
    const auto answer = [&](bool accepted, const std::string& numbers) {
        m_host.send(player.memberId, Message("extraBalls")
                                         .addBool(accepted)
                                         .addString(numbers)
                                         .addInt(static_cast<std::int32_t>(std::min<std::int64_t>(
                                             storedTickets(player.userId), std::numeric_limits<std::int32_t>::max()))));
    };
    const auto refuse = [&](const std::string& why) {
        reject(player, message, why);
        answer(false, "");
    };
    Player::EndedRound* round = player.lastRound ? &*player.lastRound : nullptr;
    if (count != 3 && count != 5) return refuse("the offer has 3 or 5 balls, not " + std::to_string(count));
    if (!round) return refuse("no round of the player's cards has ended");
    if (round->extraBallsDrawn) return refuse("the round's extra balls were drawn");
    if (round->won) return refuse("the player won the round");
    if (m_config.kind == "tutorial") return refuse("the tutorial room offers no extra balls");
    if (round->calledCount > kMostCalledForExtraBalls) return refuse("the round called too many balls for the offer");
    const bool open = std::any_of(round->cards.begin(), round->cards.end(), [](const BingoCard& c) { return !c.claimed; });
    if (!open) return refuse("every card's bingo was claimed");
    if (!chargeTickets(player, m_config.rewards.lotteryPrice, message)) return answer(false, "");
    round->extraBallsDrawn = true;

    std::vector<int> left;
    for (int n = 1; n <= 75; ++n)
        if (!round->called.test(static_cast<std::size_t>(n))) left.push_back(n);
    std::shuffle(left.begin(), left.end(), m_rng);
    left.resize(std::min<std::size_t>(left.size(), static_cast<std::size_t>(count)));

    // The cards' items and places stand or fall together. The client judges
    // the cards from the last bought to the first, each winner taking the
    // next place.
    Transaction records(m_context.db);
    for (std::size_t index = round->cards.size(); index-- > 0;) {
        BingoCard& card = round->cards[index];
        if (card.claimed || card.won) continue;
        bool instantWin = false;
        for (int n : left) {
            // The client's card takes each ball it holds as a daub: the mega
            // card's mark, the gift box it finds and the pandas it frees are
            // a daub's, its experience is not.
            if (const int cell = card.cellOf(n); cell >= 0)
                daubByBall(player, card, cell, n, {round->giftBoxes, round->giftPool, round->roundId, nullptr});
            if (card.instantWinNumber != 0 && n == card.instantWinNumber) instantWin = true;
        }
        // The ball daubs the instant win's cell, which the client counts as it counts a daub of it.
        if (instantWin) {
            countInstantWin(m_context.db, player.userId, std::atoll(m_config.roomId.c_str()));
            card.instantWinNumber = 0;
        }
        // A panda card wins by its pandas alone, as the game's card frees
        // them; a pets card by daubs that join its pet to its house.
        const bool wins = m_config.kind == "pandaJam" ? card.panda && card.panda->pandasFree()
                                                      : instantWin || !claimList(player, card).empty();
        if (!wins) continue;
        card.won = true;
        recordItemOf(player, card, round->roundId, index);
        countConfirmedBingo(m_context.db, player.userId,
                            {.room = std::atoll(m_config.roomId.c_str()),
                             .nowMs = m_context.nowMs(),
                             .powerUps = round->powerUps,
                             .singleCover = round->singleCover,
                             .doubleCover = round->doubleCover,
                             .extraBalls = true});
        earnExtraBallsBingo(player, *round);
    }
    records.commit();
    std::vector<std::string> numbers;
    for (int n : left) numbers.push_back(std::to_string(n));
    answer(true, rt::joinText(numbers, ","));
}

} // namespace gs
