// The collection items a round's cards hide: the service draws each card's
// as it deals the card, tells it with the card's numbers, and gives it to
// the player when its own round judges the card's bingo. What the client
// says of items wins nothing.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <random>

#include "standins/gameservice/service/CollectionItems.h"

namespace gs {

namespace {

// The rooms whose own cards show no item (the game's pattern, pets and
// panda cards): a drop there is told but hides in no card, so it is not won.
bool cardsShowItems(const std::string& kind) { return kind != "pattern" && kind != "puppies" && kind != "pandaJam"; }

} // namespace

void BingoRoom::dealItems(Player& player, std::size_t from) {
    if (player.bot || !m_config.collectionItems) return;
    eco::CardDropRules rules = m_config.drops;
    rules.device = player.device;
    const int count = static_cast<int>(player.cards.size());
    for (std::size_t card = from; card < player.cards.size(); ++card) {
        // The card's own draws: asking for its numbers again tells the same item.
        std::mt19937_64 rng = cardRandom(player, card, 4);
        const eco::UnitDraw draw = [&rng] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
        const eco::ItemDraw item = [&]() -> std::optional<std::string> {
            const auto at = eco::collectibleItem(*m_config.collectionItems, m_config.dropRoom, draw);
            if (!at) return std::nullopt;
            return (*m_config.collectionItems)[*at].key;
        };
        player.cards[card].item =
            eco::dealCollectible(static_cast<int>(card) + 1, count, rules, player.drops, item, draw);
    }
}

void BingoRoom::recordWonItem(const Player& player, std::size_t card) {
    recordItemOf(player, player.cards[card], m_roundId, card);
}

// One cause a card: a bingo in the round and one on its extra balls cannot
// both give the card's item.
void BingoRoom::recordItemOf(const Player& player, const BingoCard& card, const std::string& roundId, std::size_t index) {
    if (player.bot || card.item.empty() || !cardsShowItems(m_config.kind)) return;
    recordCollectionItem(m_context.db, player.userId, card.item,
                         "round " + m_host.roomId() + "/" + roundId + " card " + std::to_string(index), m_context.nowMs());
}

} // namespace gs
