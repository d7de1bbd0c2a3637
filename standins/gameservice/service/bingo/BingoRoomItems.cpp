// The collection items a round's cards hide: the service draws each card's
// as it deals the card, tells it with the card's numbers, and gives it to
// the player when its own round judges the card's bingo; a bingo of the
// jewel room gives the jewel of the round's pattern, and the card of the
// panda room's special panda gives it when its pandas are free. What the
// client says of items wins nothing.
#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/bingo/PlayCounters.h"
#include "standins/gameservice/service/bingo/RoomStatistics.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace gs {

namespace {

// The rooms whose own cards show no item (the game's pattern, pets and
// panda cards): a drop there is told but hides in no card, so it is not won.
bool cardsShowItems(const std::string& kind) { return kind != "pattern" && kind != "puppies" && kind != "pandaJam"; }

// An item without "showInDays" is shown every day; one with it on the
// weekdays it lists.
bool shownOn(const std::string& showInDays, int weekDay) {
    if (showInDays.empty()) return true;
    for (const std::string& day : rt::splitText(showInDays, ","))
        if (!day.empty() && std::atoi(day.c_str()) == weekDay && day.find_first_not_of(" 0123456789") == std::string::npos)
            return true;
    return false;
}

} // namespace

void BingoRoom::dealItems(Player& player, std::size_t from) {
    if (!player.bot && from == 0 && m_config.kind == "pandaJam") drawSpecialPanda(player);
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

std::string BingoRoom::recordWonItem(const Player& player, std::size_t card) {
    return recordItemOf(player, player.cards[card], m_roundId, card);
}

// One cause a card: a bingo in the round and one on its extra balls cannot
// both give the card's item. A pets card's item is its pet's.
std::string BingoRoom::recordItemOf(const Player& player, const BingoCard& card, const std::string& roundId,
                                    std::size_t index) {
    if (m_config.kind == "puppies") {
        recordPetItem(player, card, roundId, index);
        return "";
    }
    const bool panda = m_config.kind == "pandaJam";
    const std::string& item = panda ? card.specialPanda : card.item;
    if (player.bot || item.empty() || (!panda && !cardsShowItems(m_config.kind))) return "";
    const bool recorded =
        recordCollectionItem(m_context.db, player.userId, item,
                             "round " + m_host.roomId() + "/" + roundId + " card " + std::to_string(index), m_context.nowMs());
    return panda && recorded ? item : "";
}

// The game's rule: a round of four cards carries a special panda, one of
// fewer cards one time in four; it is one of the panda room's items the
// player's record lacks, on one of the cards, each drawn evenly.
void BingoRoom::drawSpecialPanda(Player& player) {
    for (BingoCard& card : player.cards) card.specialPanda.clear();
    const std::size_t cards = player.cards.size();
    if (cards == 0 || m_config.pandaKeys.empty()) return;
    std::mt19937_64 rng = cardRandom(player, 0, 5);
    const std::function<double()> unit = m_settings.specialPandaDraws
                                             ? m_settings.specialPandaDraws
                                             : std::function<double()>([&rng] {
                                                   return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
                                               });
    const auto place = [&unit](std::size_t n) {
        return std::min(n - 1, static_cast<std::size_t>(std::max(0.0, unit()) * static_cast<double>(n)));
    };
    if (cards != 4 && !(unit() < 0.25)) return;
    const auto held = collectionItemsOf(m_context.db, player.userId);
    std::vector<std::string> candidates;
    for (const std::string& key : m_config.pandaKeys)
        if (!held.count(key)) candidates.push_back(key);
    if (candidates.empty()) return;
    const std::string key = candidates[place(candidates.size())];
    player.cards[place(cards)].specialPanda = key;
}

// A pattern's board holds five jewels: a player holding five of it before
// the round gets none. The web's board credits every bingo of the round
// past that; a device's only its free sockets.
std::string BingoRoom::recordJewel(const Player& player) {
    if (player.bot || m_config.kind != "pattern" || m_roundPattern < 0 ||
        static_cast<std::size_t>(m_roundPattern) >= m_config.jewelKeys.size())
        return "";
    constexpr std::int64_t kJewelsPerPattern = 5;
    const std::string& key = m_config.jewelKeys[static_cast<std::size_t>(m_roundPattern)];
    const std::string cause = "round " + m_host.roomId() + "/" + m_roundId + " jewel ";
    std::int64_t thisRound = 0;
    for (int bingo = 0; bingo < player.confirmedClaims; ++bingo)
        if (collectionItemOfCause(m_context.db, player.userId, cause + std::to_string(bingo))) ++thisRound;
    const auto items = collectionItemsOf(m_context.db, player.userId);
    const auto at = items.find(key);
    const std::int64_t held = at == items.end() ? 0 : at->second;
    if (held - thisRound >= kJewelsPerPattern) return "";
    if (player.device != eco::DropDevice::Web && held >= kJewelsPerPattern) return "";
    recordCollectionItem(m_context.db, player.userId, key, cause + std::to_string(player.confirmedClaims),
                         m_context.nowMs());
    return key;
}

// The summary's check, as the client runs it when the round ends: the
// round's coins and experience join the room's counters; a round whose
// cards gave an item stops there; else a first place counts, and outside
// the tutorial, panda and jewel rooms (whose summaries give no such item)
// every item of the room the record lacks whose conditions hold is given,
// one cause an item a round.
std::optional<Message> BingoRoom::recordConditionItems(const Player& player) {
    if (player.bot || player.cards.empty()) return std::nullopt;
    RoundOutcome round;
    round.room = std::atoll(m_config.roomId.c_str());
    round.coins = player.roundCoins;
    round.xp = player.roundXp;
    round.places = player.claimPlaces;
    fillPlayedRound(player, round);
    Database& db = m_context.db;
    countCardsPlayed(db, player.userId, round.room, static_cast<std::int64_t>(player.cards.size()));
    // The round's end as the client counts it, before the summary's counters.
    if (m_config.kind != "pattern") countRoundEnd(db, player.userId, round);
    countRound(db, player.userId, round);
    const std::string cause = "round " + m_host.roomId() + "/" + m_roundId;
    for (std::size_t card = 0; card < player.cards.size(); ++card)
        if (collectionItemOfCause(db, player.userId, cause + " card " + std::to_string(card))) return std::nullopt;
    countFirstPlace(db, player.userId, round);
    // The same first place counts for the surprise quest.
    if (!round.places.empty() && round.places.front() == 1) countQuest(player, "1Place", 1);
    const std::string& kind = m_config.kind;
    if (kind == "tutorial" || kind == "pandaJam" || kind == "pattern") return std::nullopt;
    const auto held = collectionItemsOf(db, player.userId);
    const int weekDay = weekDayOf(m_context.nowMs());
    std::vector<ConditionItem> candidates;
    for (const CatalogueItem& item : m_config.conditionItems)
        if (!held.count(item.key) && shownOn(item.showInDays, weekDay)) candidates.push_back({item.key, item.condition});
    std::string given, judged;
    for (const std::string& key : heldConditionItems(db, player.userId, round, candidates)) {
        recordCollectionItem(db, player.userId, key, cause + " condition " + key, m_context.nowMs());
        given += (given.empty() ? "" : ",") + key;
    }
    for (const ConditionItem& item : candidates)
        if (judgedCondition(item.condition, round)) judged += (judged.empty() ? "" : ",") + item.key;
    // The items judged, given or not, so that the client leaves those to
    // the service and tests the rest itself.
    return Message("roundItems").addString(given).addString(judged);
}

// What the conditions on the round's own figures read: its power-ups, the
// gift boxes its daubs found, its winners, and the level the player reaches
// with the experience the service recorded (its stored experience and what
// the ledger lets it rise by).
void BingoRoom::fillPlayedRound(const Player& player, RoundOutcome& round) {
    round.powerUps = player.powerUpsUsed();
    round.ballsBeforeBingo = player.ballsBeforeBingo;
    round.powerUpKinds = static_cast<std::int64_t>(player.usedThisRound.size());
    round.giftBoxes = player.giftBoxesFound;
    round.winners = m_winners.size();
    round.cards = static_cast<std::int64_t>(player.cards.size());
    if (m_context.grants.levelStartXp.empty()) return;
    if (const auto level = reachableLevelOf(player.userId, "BingoLevelUnreadable")) round.level = *level;
}

} // namespace gs
