/*
 * Checks how a friend record is read, judged complete, sorted and looked up. The helpers build
 * stored objects of the shape the getters expect, with the fields under "data" and the name one
 * level deeper under "userInfo". Each Friend is made from a key and such an object, so no service
 * or loop takes part.
 */
#include <gtest/gtest.h>

#include "service/FriendLists.h"
#include "service/StoredCounter.h"

namespace {

using svc::Friend;

// Wraps the given pairs in an outer object under "data"; fields set directly on the outer object
// would not be where these tests expect the getters to look.
gs::DbObject object(std::initializer_list<std::pair<std::string, gs::Value>> data) {
    gs::DbObject d;
    for (const auto& [k, v] : data) d.set(k, v);
    gs::DbObject o;
    o.set("data", d);
    return o;
}

gs::DbObject named(const std::string& name) {
    gs::DbObject info;
    info.set("name", name);
    return info;
}

TEST(Friend, GettersReadTheStoredObjectAndFallBackToTheirDefaults) {
    const std::int64_t bias = svc::kStoredCounterBias;
    gs::DbObject bonus;
    bonus.set("weeklyTime", 1799000000);
    // Weekly and total bingo counts are stored with the bias added, so a stored bias + 4 reads
    // back as 4 and the bare bias as 0.
    bonus.set("w_1799020800", bias + 4);
    bonus.set("w_1798416000", bias);
    gs::DbObject info = named("Ann Lee Smith");
    info.set("pic", "http://pic/ann.png");
    // The key carries an "fb" prefix that uid() strips: "fb1001" gives "1001".
    const Friend full("fb1001", object({{"xp", 250}, {"bingos", bias + 12}, {"bonus", bonus}, {"userInfo", info}}));
    EXPECT_EQ(full.uid(), "1001");
    EXPECT_EQ(full.name(), "Ann Lee Smith");
    EXPECT_EQ(full.firstName(), "Ann");
    EXPECT_EQ(full.pic(), "http://pic/ann.png");
    EXPECT_EQ(full.xp(), 250) << "xp is stored without the bias";
    EXPECT_EQ(full.bingos(), 12);
    EXPECT_EQ(full.weeklyBingos("w_1799020800"), 4);
    EXPECT_EQ(full.weeklyBingos("w_1798416000"), 0) << "a stored count equal to the bias";
    EXPECT_EQ(full.weeklyBingos("w_1"), 0) << "a week without a count";
    EXPECT_EQ(full.weeklyTime(), 1799000000);
    EXPECT_TRUE(full.isOk());

    const Friend empty("", gs::DbObject());
    EXPECT_EQ(empty.uid(), "");
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.firstName(), "");
    EXPECT_EQ(empty.xp(), 0);
    EXPECT_EQ(empty.bingos(), 0);
    EXPECT_EQ(empty.weeklyTime(), 0);
    EXPECT_TRUE(empty.counts("powerUps").empty());
    EXPECT_TRUE(empty.requestIds("sentRequests").empty());
    EXPECT_FALSE(empty.isOk());

    // Both the uid and the name need at least two characters: "fb12" with "Al" passes, while "fb1"
    // leaves the one-character uid "1" and fails.
    const struct {
        std::string key, name;
        bool ok;
    } okCases[] = {{"fb12", "Al", true}, {"fb1", "Al", false}, {"fb12", "A", false}, {"", "Alice", false}};
    for (const auto& c : okCases)
        EXPECT_EQ(Friend(c.key, object({{"userInfo", named(c.name)}})).isOk(), c.ok) << c.key << " " << c.name;
}

TEST(Friend, SortOrdersPutMoreXpFirstAndCapitalsBeforeSmallLetters) {
    auto withXp = [](std::int64_t xp) { return Friend("fb99", object({{"xp", xp}})); };
    // A result of 1 puts the first argument after the second, so 5 xp sorts behind 9 xp.
    EXPECT_EQ(Friend::xpCompare(withXp(5), withXp(9)), 1);
    EXPECT_EQ(Friend::xpCompare(withXp(9), withXp(5)), -1);
    EXPECT_EQ(Friend::xpCompare(withXp(5), withXp(5)), 0);
    auto withName = [](const char* n) { return Friend("fb99", object({{"userInfo", named(n)}})); };
    // Comparison is by code, not by alphabet: 'Z' (0x5A) is below 'a' (0x61).
    EXPECT_EQ(Friend::nameCompare(withName("Zoe"), withName("adam")), -1);
    EXPECT_EQ(Friend::nameCompare(withName("adam"), withName("Zoe")), 1);
    EXPECT_EQ(Friend::nameCompare(withName("Bo"), withName("Bo")), 0);
    // By 16-bit units: a character above U+FFFF comes before U+FF21.
    EXPECT_EQ(Friend::nameCompare(withName("\U0001F600"), withName("\uFF21")), -1);
}

TEST(Friend, TheTeamLookUpFindsTheLastMatch) {
    svc::FriendLists lists;
    lists.friends.push_back(Friend("fb7", object({{"xp", 1}})));
    lists.friends.push_back(Friend("fb8", object({{"xp", 2}})));
    lists.friends.push_back(Friend("fb7", object({{"xp", 3}})));
    // The lookup takes the uid without its prefix. Two records share uid 7, and the later one,
    // with 3 xp, is returned.
    ASSERT_NE(lists.getFriend("7"), nullptr);
    EXPECT_EQ(lists.getFriend("7")->xp(), 3);
    EXPECT_EQ(lists.getFriend("9"), nullptr);
}

} // namespace
