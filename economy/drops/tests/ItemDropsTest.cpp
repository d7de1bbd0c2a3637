// The drops of collection items on a round's cards: the limits and devices'
// rules of which cards get one, the rarity shares and the vintage set of
// which item it is, and the repeat of the last item avoided.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "economy/drops/ItemDrops.h"

namespace eco {
namespace {

// A fixed run of draws, then the last one again.
UnitDraw draws(std::vector<double> values) {
    // The position sits behind a shared pointer because the lambda keeps its captures const and
    // because copies of the returned function should go on along one run. draws({0.3, 0.0})
    // answers 0.3, 0.0, 0.0 and so on. The list must hold at least one value, as size() - 1 wraps
    // on an empty one.
    auto at = std::make_shared<std::size_t>(0);
    return [values = std::move(values), at] { return values[std::min((*at)++, values.size() - 1)]; };
}

// Probabilities are only 0 or 1 here, so a card got with 0 comes from a fixed rule and a card
// missed with 1 comes from a limit or a device's rule.
TEST(ItemDrops, CardsGetItemsByTheLimitsAndTheDevicesRules) {
    const struct {
        const char* name;
        DropDevice device;
        int cards, available;
        double probability;
        // One flag per card, card 1 first. Whole vectors are compared, so the length must equal
        // `cards`.
        std::vector<bool> got;
    } cases[] = {
        {"web, four cards: card 4 whatever the draw", DropDevice::Web, 4, 4, 0, {false, false, false, true}},
        {"phone, four cards: card 2 without a draw", DropDevice::Phone, 4, 4, 0, {false, true, false, false}},
        {"tablet, four cards: as the phone", DropDevice::Tablet, 4, 4, 0, {false, true, false, false}},
        {"phone: cards 3 and 4 never", DropDevice::Phone, 4, 4, 1, {true, true, false, false}},
        {"none available", DropDevice::Web, 4, 0, 1, {false, false, false, false}},
        {"one per round without four cards", DropDevice::Web, 3, 4, 1, {true, false, false}},
        {"every draw wins with four cards", DropDevice::Web, 4, 4, 1, {true, true, true, true}},
        {"the limit is an exact count", DropDevice::Web, 4, 2, 1, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        CardDropRules rules;
        rules.device = c.device;
        rules.collectiblesAvailable = c.available;
        rules.achievementOnCardProbability = c.probability;
        rules.roomGivesCollectibles = true;
        // One RoundDrops serves all cards of a case, since it carries the count given so far; a
        // new case needs a fresh one.
        RoundDrops round;
        std::mt19937_64 random(3);
        const UnitDraw draw = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
        // Each item gets a new name, so the avoidance of repeats plays no part in these cases.
        int next = 0;
        const ItemDraw item = [&] { return std::optional<std::string>("item" + std::to_string(next++)); };
        std::vector<bool> got;
        for (int n = 1; n <= c.cards; ++n) got.push_back(!dealCollectible(n, c.cards, rules, round, item, draw).empty());
        EXPECT_EQ(got, c.got) << c.name;
        EXPECT_EQ(round.given, std::count(got.begin(), got.end(), true)) << c.name;
    }
}

// Every other condition favours a drop (4 available, probability 1, a draw of 0), so an empty
// answer can come only from the one setting the case changes.
TEST(ItemDrops, NoCardGetsAnItemWhereTheRoundGivesNone) {
    const struct {
        const char* name;
        void (*set)(CardDropRules&);
    } cases[] = {
        {"a room without collectibles", [](CardDropRules& r) { r.roomGivesCollectibles = false; }},
        {"the first-play tutorial", [](CardDropRules& r) { r.firstPlayTutorial = true; }},
        {"demonstration cards", [](CardDropRules& r) { r.avoidCollectibles = true; }},
    };
    for (const auto& c : cases) {
        CardDropRules rules;
        rules.collectiblesAvailable = 4;
        rules.achievementOnCardProbability = 1;
        rules.roomGivesCollectibles = true;
        // Applied after the defaults above, because the first case has to switch
        // roomGivesCollectibles off again.
        c.set(rules);
        RoundDrops round;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(dealCollectible(n, 4, rules, round, [] { return std::optional<std::string>("a"); }, draws({0})), "")
                << c.name;
        // A vintage room's cards always hide one, whatever else holds.
        rules.vintageRoom = true;
        // The blocking setting of the case is still on here, which shows that the vintage room is
        // decided ahead of it.
        EXPECT_EQ(dealCollectible(1, 1, rules, round, [] { return std::optional<std::string>("a"); }, draws({0.99})), "a")
            << c.name;
    }
}

TEST(ItemDrops, TheLastItemIsDrawnAgainAndARoomWithoutItemsGivesNone) {
    CardDropRules rules;
    rules.collectiblesAvailable = 4;
    rules.achievementOnCardProbability = 1;
    rules.roomGivesCollectibles = true;
    RoundDrops round;
    // Card 1 takes the first shell. Card 2 then meets two more shells before the star, so a single
    // card must be able to draw at least three times.
    std::vector<std::string> told{"shell", "shell", "shell", "star"};
    std::size_t at = 0;
    const ItemDraw item = [&] { return std::optional<std::string>(told[std::min(at++, told.size() - 1)]); };
    EXPECT_EQ(dealCollectible(1, 4, rules, round, item, draws({0})), "shell");
    EXPECT_EQ(dealCollectible(2, 4, rules, round, item, draws({0})), "star") << "the repeats are drawn again";
    const ItemDraw alone = [] { return std::optional<std::string>("shell"); };
    EXPECT_EQ(dealCollectible(3, 4, rules, round, alone, draws({0})), "shell") << "nothing else to give: the repeat";
    EXPECT_EQ(round.given, 3);
    // An empty optional means that no item could be found. The card stays empty and the count
    // stays at 3, so a failed draw does not use up the round's limit.
    EXPECT_EQ(dealCollectible(4, 4, rules, round, [] { return std::optional<std::string>(); }, draws({0})), "");
    EXPECT_EQ(round.given, 3) << "no item, no drop counted";
}

// Room 3 has two commons to test the even pick, room 2 has no rare item, and r1_item1 has no
// rarity at all.
std::vector<DropItem> catalogue() {
    return {{"r1_rare", 1, "rare"},       {"r1_uncommon", 1, "uncommon"}, {"r1_common", 1, "common"},
            {"r1_item1", 1, ""},          {"r2_common", 2, "common"},     {"r3_common_a", 3, "common"},
            {"r3_common_b", 3, "common"}, {"r37_common", 37, "common"}};
}

// The rarity value is passed in by hand in the first parts, which makes each result exact; only
// the last part draws it at random.
TEST(ItemDrops, TheRarityFollowsTheRoomsSharesAndTheVintageSetItsChance) {
    DropRoom gold;
    gold.roomId = 1;
    gold.rarityRare = 0.05;
    gold.rarityUncommon = 0.20;
    const auto items = catalogue();
    const auto keyOf = [&](std::optional<std::size_t> i) { return i ? items[*i].key : std::string("none"); };
    // The shares are stacked from 0: rare below 0.05, uncommon below 0.05 + 0.20 = 0.25, common
    // for the rest. The values sit on both sides of each border, and a border value belongs to the
    // next rarity.
    const struct {
        double value;
        const char* key;
    } shares[] = {{0.0, "r1_rare"}, {0.049, "r1_rare"}, {0.05, "r1_uncommon"}, {0.249, "r1_uncommon"},
                  {0.25, "r1_common"}, {0.999, "r1_common"}};
    for (const auto& s : shares) EXPECT_EQ(keyOf(itemByRoomAndRarity(items, gold, s.value, draws({0.5}))), s.key) << s.value;
    DropRoom ruby;
    ruby.roomId = 2;
    EXPECT_EQ(keyOf(itemByRoomAndRarity(items, ruby, 0.0, draws({0.5}))), "none") << "no rare item in the room";

    DropRoom vintage;
    vintage.roomId = 37;
    vintage.vintageRoomSet = std::vector<std::int32_t>{3};
    // A percentage, set against the first draw: 0.3 is under 0.40 and stays with room 37's own
    // item, 0.5 is over it and goes to the rooms of the set.
    vintage.newRoomItemChance = 40;
    EXPECT_EQ(keyOf(itemByRoomAndRarity(items, vintage, 0.9, draws({0.3, 0.0}))), "r37_common") << "within its own chance";
    EXPECT_EQ(keyOf(itemByRoomAndRarity(items, vintage, 0.9, draws({0.5, 0.0}))), "r3_common_a");
    EXPECT_EQ(keyOf(itemByRoomAndRarity(items, vintage, 0.9, draws({0.5, 0.99}))), "r3_common_b") << "picked evenly";
    // Room 4 has no items in the catalogue, and the draw of 0.5 misses the 40 % chance, so room
    // 3's own commons are passed over for room 2's.
    vintage.vintageRoomSet = std::vector<std::int32_t>{2, 4};
    vintage.roomId = 3;
    EXPECT_EQ(keyOf(itemByRoomAndRarity(items, vintage, 0.9, draws({0.5, 0.0}))), "r2_common");
    // Over many drops the shares hold: 5 % rare, 20 % uncommon.
    std::mt19937_64 random(11);
    const UnitDraw draw = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
    std::map<std::string, int> seen;
    // About 1000 rare and 4000 uncommon items are expected of 20000. The tolerances below allow
    // 800 to 1200 and 3700 to 4300, far wider than chance spread, and the fixed seed repeats the
    // same run.
    for (int i = 0; i < 20000; ++i) ++seen[keyOf(collectibleItem(items, gold, draw))];
    EXPECT_NEAR(seen["r1_rare"] / 20000.0, 0.05, 0.01);
    EXPECT_NEAR(seen["r1_uncommon"] / 20000.0, 0.20, 0.015);
    EXPECT_EQ(seen.count("r1_item1"), 0u) << "an item without a rarity never drops";
}

} // namespace
} // namespace eco
