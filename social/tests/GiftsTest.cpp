/*
 * Exercises the daily and weekly bookkeeping kept in the player's save: gifts sent and received,
 * invites and nudges. Each class gets the scripted save and a clock the test moves, so a day or
 * window passes by adding seconds to time.now. Entries are filed by period, which makes old ones
 * stop counting as soon as the clock moves on, while clean-up merely takes them out of the save.
 */
#include <gtest/gtest.h>

#include "SocialWorld.h"
#include "social/Gifts.h"
#include "social/Invites.h"

namespace social {
namespace {

using testing::kDay;
using testing::kMonday;

struct GiftsWorld : ::testing::Test {
    testing::ScriptedSave save;
    testing::Clock time;
    // Takes the save and the clock declared above it, so it has to stay below them.
    Gifts gifts{save, time.clock()};
};

TEST_F(GiftsWorld, SentGiftsAreListedPerDayAndKind) {
    gifts.addSentGift("tickets", "11");
    gifts.addSentGift("collection_gem1", "12");
    gifts.addSentGift("send_ten_coins", "13");
    // A plain request goes to its own list, so friend 14 can still be sent a gift on the same day.
    gifts.addSentRequest("14");
    EXPECT_TRUE(gifts.wasSentToday("11"));
    EXPECT_TRUE(gifts.wasSentToday("12"));
    EXPECT_FALSE(gifts.wasSentToday("13")) << "nudge coins have a list of their own";
    EXPECT_TRUE(gifts.wasSentTodaySentTenCoins("13"));
    EXPECT_TRUE(gifts.wasSentTodayRequest("14"));
    EXPECT_FALSE(gifts.wasSentToday("14"));
    EXPECT_EQ(save.saves, 4) << "every append is saved";

    time.now += kDay; // the next day, after a restart
    EXPECT_FALSE(gifts.wasSentToday("11"));
    // The checks above already read the new day's lists; this call drops the earlier day's keys
    // from the save.
    gifts.deleteOldData();
    const auto& stored = save.getAttribute("gifts");
    // A key is a two-character prefix followed by the day's number, so cutting two characters
    // leaves the day to compare.
    for (const auto& [key, value] : stored.items())
        EXPECT_EQ(key.substr(2), std::to_string(static_cast<long long>(kMonday + kDay))) << key << " stays";
}

TEST_F(GiftsWorld, ReceivedCountsAreKeptPerKindForTheDay) {
    gifts.saveTodayReceived("coins");
    gifts.saveTodayReceived("coins");
    gifts.saveTodayReceived("tickets");
    EXPECT_EQ(gifts.getTodayReceived("coins"), 2u);
    EXPECT_EQ(gifts.getTodayReceived("tickets"), 1u);
    EXPECT_EQ(gifts.getTodayReceived("power_ups"), 0u);
    time.now += kDay;
    // The count of 2 belongs to the day before, so no reset is needed to start again from 0.
    EXPECT_EQ(gifts.getTodayReceived("coins"), 0u);
}

TEST(GiftKinds, KindsGiveTheirCollectionItemAndObjectType) {
    EXPECT_EQ(Gifts::extractCollection("collection_gem1"), "gem1");
    EXPECT_TRUE(Gifts::isCollection("collection_gem1"));
    EXPECT_FALSE(Gifts::isCollection("coins"));
    // The object type can differ from the kind: both coin kinds map to "coins", and any collection
    // item to "collectible".
    const struct {
        const char* kind;
        const char* type;
    } cases[] = {{"tickets", "tickets"}, {"power_ups", "powerup"}, {"coins", "coins"},
                 {"send_ten_coins", "coins"}, {"collection_gem1", "collectible"}};
    for (const auto& c : cases) EXPECT_EQ(Gifts::objectType(c.kind), c.type) << c.kind;
}

TEST(InviteWindow, AFriendStaysInvitedForTheWindowAfterThePlayersLastInvite) {
    testing::ScriptedSave save;
    testing::Clock time;
    Invites invites(save, time.clock());
    EXPECT_FALSE(invites.hasInvitedToday());
    invites.openDialog();
    EXPECT_FALSE(invites.checkUserInvited("21"));
    // Opening the dialog alone is no invite and leaves the time at 0.
    EXPECT_EQ(invites.lastInvite(), 0);
    invites.saveLastInvite();
    invites.add("21");
    invites.add("22");
    EXPECT_TRUE(invites.checkUserInvited("21"));
    time.now += 19 * 3600;
    EXPECT_TRUE(invites.hasInvitedToday());
    // 19 hours after the last invite are still inside the window; exactly 20 are not.
    time.now += 3600;
    EXPECT_FALSE(invites.hasInvitedToday());
    invites.openDialog();
    EXPECT_FALSE(invites.checkUserInvited("21")) << "a passed window empties the list when the dialog opens";
    invites.add("30");
    invites.add("30");
    // The uid was added twice, yet one remove is enough to clear it.
    invites.remove("30");
    EXPECT_FALSE(invites.checkUserInvited("30"));
}

TEST(WeeklyNudges, OnlyThisWeeksNudgesAreKept) {
    testing::ScriptedSave save;
    testing::Clock time;
    // Puts a nudge list of another week into the save, which must be gone once this week's nudge
    // is stored.
    save.getAttribute("nudge", nlohmann::json::object())["n_1"] = {"5"};
    Nudge nudge(save, time.clock());
    nudge.saveWeekNudge("7");
    EXPECT_TRUE(nudge.wasNudgedThisWeek("7"));
    EXPECT_FALSE(save.getAttribute("nudge").contains("n_1"));
}

} // namespace
} // namespace social
