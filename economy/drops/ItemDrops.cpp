/*
 * Decides which cards of a round hide an item and which item it is. dealCollectible asks
 * cardGetsCollectible first, then calls the given item source and updates the RoundDrops that the
 * round's cards share; itemByRoomAndRarity and collectibleItem pick an index and can serve behind
 * that source. All chance comes through the UnitDraw argument, so the number and order of draws
 * are part of the behaviour.
 */
#include "economy/drops/ItemDrops.h"

#include <algorithm>
#include <cmath>

namespace eco {

namespace {
// Draws of a repeated item before the repeat is taken.
constexpr int kRedraws = 16;
} // namespace

std::optional<std::size_t> itemByRoomAndRarity(const std::vector<DropItem>& items, const DropRoom& room, double value,
                                               const UnitDraw& draw) {
    std::string rarity = "common";
    if (value < room.rarityRare)
        rarity = "rare";
    else if (value < room.rarityRare + room.rarityUncommon)
        rarity = "uncommon";

    std::vector<std::size_t> own;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].room == room.roomId && items[i].rarity == rarity) own.push_back(i);
    // Returns before any draw and without a look at the vintage set: a vintage room drops only
    // rarities it has itself.
    if (own.empty()) return std::nullopt;

    const std::vector<std::size_t>* pool = &own;
    std::vector<std::size_t> vintage;
    if (room.vintageRoomSet && !room.vintageRoomSet->empty()) {
        const auto& set = *room.vintageRoomSet;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::int64_t r = items[i].room;
            if (r != room.roomId && items[i].rarity == rarity && std::find(set.begin(), set.end(), r) != set.end())
                vintage.push_back(i);
        }
        // An empty vintage pool keeps the room's own: the cards expect an
        // item whenever the room has one of the rarity.
        if (draw() * 100 > room.newRoomItemChance && !vintage.empty()) pool = &vintage;
    }
    // With three items 0.5 gives index 1; a draw of 1.0 would give 3 and is held to 2.
    const auto at = static_cast<std::size_t>(std::floor(draw() * static_cast<double>(pool->size())));
    return (*pool)[std::min(at, pool->size() - 1)];
}

std::optional<std::size_t> collectibleItem(const std::vector<DropItem>& items, const DropRoom& room,
                                           const UnitDraw& draw) {
    const double value = draw();
    return itemByRoomAndRarity(items, room, value, draw);
}

bool cardGetsCollectible(int n, int count, const CardDropRules& rules, const RoundDrops& round, const UnitDraw& draw) {
    if (rules.vintageRoom) return true;
    // Outside vintage rooms a round gives at most one item until fourCards is set, even when more
    // are available.
    if (rules.avoidCollectibles || round.given >= rules.collectiblesAvailable || (!round.fourCards && round.given >= 1) ||
        rules.firstPlayTutorial || !rules.roomGivesCollectibles)
        return false;
    const auto wins = [&] { return draw() <= rules.achievementOnCardProbability; };
    // On tablets and phones cards 3 and 4 get nothing. Card 1 has a second try when more than two
    // cards are played, so a chance of 0.3 becomes 1 - 0.7 * 0.7 = 0.51, and card 2 of four is
    // certain to get one.
    if (rules.device != DropDevice::Web) {
        if (n >= 3) return false;
        bool gets = wins();
        if (!gets && n == 1 && count > 2) gets = wins();
        if (!gets && n == 2 && count == 4) gets = true;
        return gets;
    }
    return wins() || n == 4;
}

std::string dealCollectible(int n, int count, const CardDropRules& rules, RoundDrops& round, const ItemDraw& item,
                            const UnitDraw& draw) {
    // Set before the check, which reads it to lift the limit of one; nothing here clears it again.
    if (count == 4) round.fourCards = true;
    if (!cardGetsCollectible(n, count, rules, round, draw) || !item) return "";
    std::optional<std::string> key = item();
    // Asks for at most 17 items; a source that gives none ends the loop.
    for (int again = 0; key && *key == round.last && again < kRedraws; ++again) key = item();
    if (!key || key->empty()) return "";
    round.last = *key;
    ++round.given;
    return *key;
}

} // namespace eco
