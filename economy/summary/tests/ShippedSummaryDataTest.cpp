// The shipped data the summary and its popups read: the payout table, the
// gift boxes, the rooms' rank rows and the level table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "SummaryFixture.h"
#include "economy/summary/RankRewards.h"
#include "framework/config/Config.h"

namespace eco::summary {
namespace {

// The expectation does not stop the test, so callers assert the returned pointer before they use
// it.
rt::XmlDocumentPtr load(const char* path) {
    auto doc = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/" + path);
    EXPECT_TRUE(doc.ok()) << path;
    return doc.document;
}

TEST(ShippedSummaryData, PayoutRowsAndGiftBoxes) {
    auto game = load("content/game.xml");
    ASSERT_TRUE(game);
    const auto rows = readPayoutRows(game->root().child("payoutPercent"));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front().players, 0) << "every player count has a row";
    // Strictly rising counts, with the first at 0, leave one matching row for a player count; a
    // duplicate would make one of the two rows unreachable.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].players, rows[i].players);
    // At 100 percent or more, a payout row can raise a reward but not cut it.
    for (const auto& r : rows) EXPECT_GE(r.percent, 100);

    // Several entries may share a kind, so the entries are counted apart from the set of distinct
    // kinds.
    std::set<std::string> kinds;
    int entries = 0;
    for (const auto& reward : game->root().child("giftBox").children("reward")) {
        ++entries;
        kinds.insert(reward.attribute("id"));
        EXPECT_GT(reward.attributeInt("chances"), 0);
    }
    EXPECT_GE(entries, 8);
    EXPECT_EQ(kinds, (std::set<std::string>{"coins", "powerup", "smiley", "tickets"}));
}

TEST(ShippedSummaryData, TheGoldRoomsRowsAndTheLowestRowsOfTheFirstRooms) {
    auto rooms = load("content/rooms.xml");
    ASSERT_TRUE(rooms);
    std::map<std::string, rt::XmlNode> byId;
    // emplace keeps the first room of an id, should the file hold it twice.
    for (const auto& room : rooms->root().child("rooms").children("room")) byId.emplace(room.attribute("id"), room);
    // A missing room makes operator[] insert an empty node; that reads as no rows, and the coin
    // comparison below fails.
    const auto gold = readRankRewards(byId["1"].child("rewards"));
    std::vector<int> coins;
    for (const auto& r : gold) coins.push_back(r.coins);
    EXPECT_EQ(coins, (std::vector<int>{300, 225, 150, 110, 90, 70}));
    const struct {
        const char* id;
        int giftPowerUp, lastTickets;
    } cases[] = {{"1", 1, 2}, {"2", 1, 3}, {"3", 2, 5}};
    for (const auto& c : cases) {
        const rt::XmlNode rewards = byId[c.id].child("rewards");
        EXPECT_EQ(rewards.attributeInt("giftPowerUp"), c.giftPowerUp) << c.id;
        EXPECT_EQ(rewards.attributeInt("coinsPerLosing"), 25) << c.id;
        const auto rows = readRankRewards(rewards);
        ASSERT_FALSE(rows.empty()) << c.id;
        EXPECT_EQ(rows.back().tickets, c.lastTickets) << c.id;
        EXPECT_EQ(rows.back().coins, 70) << c.id;
        for (const auto& r : rows) EXPECT_GT(r.xp, 0) << c.id;
    }
}

TEST(ShippedSummaryData, ThirtyLevelsWithEveryRewardTypeAndRoomsAtTheirLevels) {
    auto rooms = load("content/rooms.xml");
    ASSERT_TRUE(rooms);
    std::map<int, int> roomLevel;
    // Here rooms are taken from any depth, because a level may open a room outside the main list.
    for (const auto& room : rooms->root().descendants("room"))
        roomLevel[static_cast<int>(room.attributeInt("id"))] = static_cast<int>(room.attributeInt("level"));
    // The level table is processed with the user id in the configuration, so it can differ between
    // users; both ids must pass the same checks.
    for (int userId : {2, 3}) {
        fw::Config::instance().init(nlohmann::json{{"userId", userId}});
        auto levels = fw::Config::instance().process(load("content/levelProgression.xml"), "levelProgression");
        // Config is one shared instance. It is emptied before the assert below, which could leave
        // the test early and hand this user id on to later tests.
        fw::Config::instance().init(nlohmann::json::object());
        ASSERT_TRUE(levels);
        testing::SummaryFixture f;
        // The fixture's own XP was filled from its made-up table, so a second one on the same kit
        // reads the shipped levels.
        XP xp(*f.kit);
        xp.init(levels->root());
        ASSERT_EQ(xp.MAX_LEVEL(), 30) << "user " << userId;
        EXPECT_GT(xp.tutorialCoinsReward(), 0);
        EXPECT_FALSE(xp.getReward1(2).empty());
        EXPECT_FALSE(xp.getReward2(2).empty()) << "level 2 gives two rewards";
        std::set<std::string> types;
        for (int level = 1; level <= 30; ++level) {
            // A level has two reward slots, each a type with an amount; an empty type means the
            // slot is unused.
            const std::pair<std::string, int> rewards[] = {{xp.getReward1(level), xp.getRewardVar1(level)},
                                                           {xp.getReward2(level), xp.getRewardVar2(level)}};
            for (const auto& [type, amount] : rewards) {
                if (type.empty()) continue;
                types.insert(type);
                if (type != XP::REWARD_ROOM) continue;
                // For a room reward the amount is the room's id. The id must exist before the
                // lookup below, where operator[] would quietly add it with level 0.
                ASSERT_TRUE(roomLevel.count(amount)) << "level " << level << " opens room " << amount;
                EXPECT_EQ(roomLevel[amount], level) << "room " << amount;
            }
        }
        // Counts the distinct types over both slots of the thirty levels, so a type dropped from
        // the table shows up here.
        EXPECT_EQ(types.size(), 12u) << "user " << userId;
    }
}

} // namespace
} // namespace eco::summary
