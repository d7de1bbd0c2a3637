// The tickets a bingo room's purchases cost. The service charges them from
// the stored record in the transaction that accepts the purchase, at the
// room's own prices, so a client that keeps its tickets gains no card; the
// client takes the same price from its own count and saves it (its save
// finds the charge there already). Cards that never play are given back
// the way the client gives them back: it adds their price to its count, and
// the ledger lets that rise through.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "standins/gameservice/service/bingo/BingoRoom.h"

namespace gs {

namespace {

// The client's own free purchases: the tutorial room's cards, the one card
// of the first round in room 1 after the tutorial, and the first round of
// each special room whose own tutorial buys it.
constexpr const char* kFreeFirstCard = "free first card";
bool tutorialRoomKind(const std::string& kind) {
    return kind == "pattern" || kind == "puppies" || kind == "pandaJam" || kind == "caterpillar";
}
std::string freeRoundCause(const std::string& kind) { return "free first round " + kind; }

// The stored record cannot pay: the charge's transaction writes nothing.
struct TooFewTickets {};

} // namespace

std::int64_t BingoRoom::selectionPrice(const Player& player, int cards) const {
    if (cards <= 0 || player.bot || m_config.kind == "tutorial") return 0;
    const std::size_t n = static_cast<std::size_t>(std::min(cards, 4));
    std::int64_t price = m_config.rewards.cardPrices[n - 1];
    if (tutorialRoomKind(m_config.kind) &&
        !m_context.ledger.recordedOnce(player.userId, freeRoundCause(m_config.kind), Ledger::kTickets))
        return 0;
    if (m_config.roomId == "1" && n == 1 &&
        !m_context.ledger.recordedOnce(player.userId, kFreeFirstCard, Ledger::kTickets))
        price = 0;
    return price;
}

// Called when the player's cards are dealt: the free selection is used.
void BingoRoom::markFreeSelectionUsed(const Player& player) {
    if (player.bot || player.cards.empty()) return;
    if (tutorialRoomKind(m_config.kind)) m_context.ledger.recordOnce(player.userId, freeRoundCause(m_config.kind), Ledger::kTickets, 0);
    if (m_config.roomId == "1") m_context.ledger.recordOnce(player.userId, kFreeFirstCard, Ledger::kTickets, 0);
}

bool BingoRoom::chargeTickets(Player& player, std::int64_t tickets, const Message& message) {
    if (tickets <= 0) return true;
    bool paid = true;
    try {
        m_context.objects.update(
            "PlayerObjects", player.userId, std::nullopt,
            [&](DbObject& props) {
                DbObject* data = props.getObject("data");
                const Value* holder = data ? data->find(std::string(Ledger::kTickets)) : nullptr;
                DbObject* counts = holder ? data->getObject(std::string(Ledger::kTickets)) : nullptr;
                Value* count = counts ? counts->find(std::string(Ledger::kTickets)) : nullptr;
                auto n = count ? count->asNumber() : std::nullopt;
                if (!n || !std::isfinite(*n) || std::floor(*n) - Ledger::kCounterBias < static_cast<double>(tickets))
                    throw TooFewTickets{};
                if (count->is(Value::Kind::Number)) *count = Value(*n - static_cast<double>(tickets));
                else *count = Value(static_cast<std::int64_t>(*n) - tickets);
            },
            [](const DbObject&, const DbObject&) {});
    } catch (const TooFewTickets&) {
        paid = false;
    } catch (const std::exception& e) {
        logError(player.userId, "BingoTicketsUnwritable", e.what());
        paid = false;
    }
    if (!paid) reject(player, message, "the stored record holds fewer than the " + std::to_string(tickets) +
                                           " tickets the cards cost");
    return paid;
}

std::int64_t BingoRoom::storedTickets(const std::string& userId) {
    try {
        auto stored = m_context.objects.load("PlayerObjects", userId);
        const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const DbObject* counts = data ? data->getObject(std::string(Ledger::kTickets)) : nullptr;
        const Value* count = counts ? counts->find(std::string(Ledger::kTickets)) : nullptr;
        auto n = count ? count->asNumber() : std::nullopt;
        if (n && std::isfinite(*n)) return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(*n)) - Ledger::kCounterBias);
    } catch (const std::exception& e) {
        logError(userId, "BingoTicketsUnreadable", e.what());
    }
    return 0;
}

// The buyer's client takes its ticket count from this answer: what the
// selection cost on the service, not what its own panel worked out.
void BingoRoom::answerBuy(const Player& player, bool accepted) {
    if (player.bot) return;
    const bool inRound = m_phase == Phase::Playing;
    const auto cards = static_cast<std::int32_t>(inRound ? player.cards.size() : static_cast<std::size_t>(player.cardsNext));
    const std::int64_t paid = inRound ? player.ticketsForRound : player.ticketsForNext;
    const auto clamp32 = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max())); };
    m_host.send(player.memberId, Message("cardsBought")
                                     .addBool(accepted)
                                     .addInt(cards)
                                     .addInt(clamp32(paid))
                                     .addInt(clamp32(storedTickets(player.userId))));
}

void BingoRoom::refundSelection(Player& player, std::int64_t tickets) {
    if (tickets > 0 && !player.bot) m_context.ledger.record(player.userId, "cards given back", Ledger::kTicketRefunds, tickets);
}

// A player whose connection to a running round is lost is given the round's
// tickets back by its client, as is one who leaves it: the service owes
// them, but keeps no more owed back than one round's purchases can cost.
// A player whose bingo of the round was confirmed played it and was paid
// for it: its cards stay spent.
void BingoRoom::refundLostRound(Player& player) {
    if (m_phase != Phase::Playing || player.bot || player.cards.empty() || player.ticketsForRound <= 0) return;
    if (player.confirmedClaims > 0) {
        player.ticketsForRound = 0;
        return;
    }
    const std::int64_t owed = m_context.ledger.allowance(player.userId, Ledger::kTicketRefunds);
    const std::int64_t room = std::max<std::int64_t>(0, m_context.grants.tickets.refundMost - owed);
    refundSelection(player, std::min(player.ticketsForRound, room));
    player.ticketsForRound = 0;
}

// A client that stands its own demo cards in for a round which starts under
// them leaves that round before asking for a card's numbers, and adds the
// cards' price back to its count. Kept, those cards would still count as the
// player's in the round: a card bought to join it would be refused as a
// fifth, and the refusal's price taken from the player's count.
void BingoRoom::dropUnplayedCards(Player& player) {
    if (m_phase != Phase::Playing || player.bot || player.cards.empty() || player.numbersAsked ||
        player.newDaubs > 0 || player.confirmedClaims > 0 || !player.usedThisRound.empty())
        return;
    refundLostRound(player);
    player.cards.clear();
    updateCounters();
}

} // namespace gs
